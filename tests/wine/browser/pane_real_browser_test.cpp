// The pane with the system WebBrowser control and a real HTTP server on the
// loopback address: the start address is fetched, the host window is the
// window class and style it should be, and the control fills it and takes
// the focus given to it.
#include <gtest/gtest.h>

#include <string>

#include "browser/win32/game_browser_pane.h"
#include "browser/refresh_command.h"
#include "support/loopback_http_server.h"
#include "pane_test_support.h"

namespace browser_test {
namespace {

using browser::win32::GameBrowserPane;

constexpr RECT kPlace{8, 48, 8 + 1008, 48 + 600};
constexpr int kPaneId = 1001;

class RealBrowserPaneTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    ASSERT_TRUE(server_.listening());
    browser::PaneSettings settings;
    settings.address = "http://127.0.0.1:" + std::to_string(server_.port()) + "/pinefort/";
    pane_ = GameBrowserPane::create(parent_, kPlace, kPaneId, settings);
    ASSERT_NE(pane_, nullptr);
    host_ = pane_->window();
    ShowWindow(host_, SW_SHOWNA);  // as the window builder shows its controls
  }

  // The control's own window: the host's one child.
  HWND controlWindow() const { return GetWindow(host_, GW_CHILD); }

  harness::LoopbackHttpServer server_{0};  // any free port
  GameBrowserPane* pane_ = nullptr;
  HWND host_ = nullptr;
  browser::RefreshCommand refresh_;
};

TEST_F(RealBrowserPaneTest, StartAddressIsRequestedFromTheServer) {
  ASSERT_TRUE(pumpUntil([&] { return !server_.requestLines().empty(); }, 15000)) << "no request arrived";
  const std::string line = server_.requestLines().front();
  EXPECT_EQ(line.rfind("GET /pinefort/ HTTP/1.", 0), 0u) << line;
}

TEST_F(RealBrowserPaneTest, HostWindowHasItsClassAndStyle) {
  EXPECT_EQ(GetClassLongPtrW(host_, GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(host_, GCLP_HCURSOR)), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrW(host_, GCLP_HBRBACKGROUND)), GetStockObject(WHITE_BRUSH));

  const LONG style = GetWindowLongW(host_, GWL_STYLE);
  EXPECT_EQ(style & ~WS_VISIBLE, static_cast<LONG>(WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP));
  EXPECT_EQ(GetWindowLongW(host_, GWL_EXSTYLE), 0);
  EXPECT_EQ(GetWindowTextLengthW(host_), 0);
  EXPECT_EQ(GetDlgCtrlID(host_), kPaneId);
  EXPECT_EQ(rectIn(parent_, host_), kPlace);
}

TEST_F(RealBrowserPaneTest, ControlWindowIsVisibleOverTheWholeClientAreaAndFollowsResizing) {
  HWND control = controlWindow();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(rectIn(host_, control), clientRect(host_));

  SetWindowPos(host_, nullptr, 0, 0, 640, 360, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(clientRect(host_), (RECT{0, 0, 640, 360}));
  EXPECT_EQ(rectIn(host_, control), clientRect(host_));
}

TEST_F(RealBrowserPaneTest, FocusGivenToTheHostMovesIntoTheControl) {
  HWND control = controlWindow();
  ASSERT_NE(control, nullptr);
  SetFocus(host_);
  pumpPending();
  HWND focus = GetFocus();
  EXPECT_NE(focus, host_);
  EXPECT_TRUE(focus == control || IsChild(control, focus)) << "focus on " << focus;
}

TEST_F(RealBrowserPaneTest, RefreshAndTeardownWithTheRealControlAreClean) {
  pumpUntil([&] { return !server_.requestLines().empty(); }, 15000);
  refresh_.setTarget(pane_);
  refresh_.run();  // the control's result is not examined
  pumpPending();
  EXPECT_TRUE(IsWindow(host_));

  DestroyWindow(parent_);
  pumpPending();
  EXPECT_FALSE(IsWindow(host_));
  EXPECT_EQ(refresh_.target(), nullptr);
}

}  // namespace
}  // namespace browser_test
