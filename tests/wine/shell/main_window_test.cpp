// The real pinefort.exe: its window, the controls, focus and keys.
#include <gtest/gtest.h>

#include "support/loopback_http_server.h"
#include "support/program_under_test.h"

namespace {

using namespace harness;

constexpr wchar_t kMainClass[] = L"PinefortMainWindow";
const std::wstring kTitle = L"\u677e\u679c\u5821\u684c\u9762\u7248";  // 松果堡桌面版

class MainWindowTest : public ::testing::Test {
 protected:
  void start(const StartOptions& options = {}) {
    program_ = std::make_unique<ProgramUnderTest>(windowsPathOf(PINEFORT_EXE), folder_, options);
    ASSERT_TRUE(program_->started());
    window_ = program_->waitForWindow(kMainClass);
    ASSERT_NE(window_, nullptr) << "the main window did not appear";
  }

  HWND button() const { return ::GetWindow(window_, GW_CHILD); }
  HWND pane() const { return ::GetWindow(button(), GW_HWNDNEXT); }

  RECT clientRectOf(HWND child) const {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  bool focusInsidePane() const {
    HWND focus = program_->focusedWindow();
    return focus && (focus == pane() || ::IsChild(pane(), focus));
  }

  // A click on the button gives it the focus, as a user's click does.
  void focusButton() {
    ::PostMessageW(button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageW(button(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(waitUntil([&] { return program_->focusedWindow() == button(); }, 5000));
  }

  // Sets the program's focus from outside, through a shared input state. The
  // browser may still be moving the focus after its activation, so this tries
  // again until the focus stays where it was put.
  void giveFocus(HWND target) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      ASSERT_TRUE(::AttachThreadInput(::GetCurrentThreadId(), program_->mainThreadId(), TRUE));
      ::SetFocus(target);
      ::AttachThreadInput(::GetCurrentThreadId(), program_->mainThreadId(), FALSE);
      ::Sleep(200);
      if (program_->focusedWindow() == target) return;
    }
    FAIL() << "the focus did not stay on the window it was given to";
  }

  void pressKey(HWND target, WPARAM key) {
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
  }

  TempFolder folder_;
  std::unique_ptr<ProgramUnderTest> program_;
  HWND window_ = nullptr;
};

void expectRect(const RECT& r, int left, int top, int width, int height) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right - r.left, width);
  EXPECT_EQ(r.bottom - r.top, height);
}

TEST_F(MainWindowTest, TitleCentredOuterRectangleAndStyles) {
  start();
  EXPECT_EQ(windowText(window_), kTitle);
  RECT r;
  ::GetWindowRect(window_, &r);
  expectRect(r, (1280 - 1027) / 2, (800 - 688) / 2, 1027, 688);

  const LONG style = ::GetWindowLongW(window_, GWL_STYLE);
  // Windows adds WS_CLIPSIBLINGS to every top-level window.
  EXPECT_EQ(style & ~(WS_CLIPSIBLINGS | WS_VISIBLE), WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_VISIBLE);
  // ... and WS_EX_WINDOWEDGE to every window with a caption.
  EXPECT_EQ(::GetWindowLongW(window_, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);
  EXPECT_EQ(::GetMenu(window_), nullptr);
  EXPECT_EQ(::GetWindow(window_, GW_OWNER), nullptr);
}

TEST_F(MainWindowTest, ControlsPlacesCaptionsAndStacking) {
  start();
  ASSERT_NE(button(), nullptr);
  EXPECT_EQ(className(button()), L"Button");
  EXPECT_EQ(windowText(button()), L"\u5237\u65b0");  // 刷新
  expectRect(clientRectOf(button()), 8, 8, 80, 32);
  const LONG buttonStyle = ::GetWindowLongW(button(), GWL_STYLE);
  EXPECT_EQ(buttonStyle & BS_TYPEMASK, BS_PUSHBUTTON);  // not a default button
  EXPECT_EQ(buttonStyle & (BS_CENTER | BS_VCENTER | BS_MULTILINE | WS_TABSTOP),
            BS_CENTER | BS_VCENTER | BS_MULTILINE | WS_TABSTOP);
  EXPECT_TRUE(::IsWindowVisible(button()));

  ASSERT_NE(pane(), nullptr);
  EXPECT_EQ(className(pane()), L"PinefortBrowserHost");
  expectRect(clientRectOf(pane()), 8, 48, 1008, 600);
  EXPECT_TRUE(::GetWindowLongW(pane(), GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(::IsWindowVisible(pane()));
  EXPECT_EQ(::GetWindow(pane(), GW_HWNDNEXT), nullptr) << "the window has no other element";
}

TEST_F(MainWindowTest, CentredOnANarrowScreenAtMinusOne) {
  StartOptions options;
  options.desktop = L"Small";  // 1024 x 768
  start(options);
  RECT r;
  ::GetWindowRect(window_, &r);
  expectRect(r, -1, (768 - 688) / 2, 1027, 688);
}

TEST_F(MainWindowTest, TitleAndCaptionShowWhateverTheCodePage) {
  StartOptions options;
  options.extraEnvironment = {L"LANG=en_US.UTF-8", L"LC_ALL=en_US.UTF-8"};
  start(options);
  EXPECT_EQ(windowText(window_), kTitle);
  EXPECT_EQ(windowText(button()), L"\u5237\u65b0");
}

TEST_F(MainWindowTest, FocusStartsInThePaneAndTabFromTheButtonReturnsThere) {
  start();
  EXPECT_TRUE(waitUntil([&] { return focusInsidePane(); }, 5000)) << "initial focus is not in the pane";
  focusButton();
  pressKey(button(), VK_TAB);
  EXPECT_TRUE(waitUntil([&] { return focusInsidePane(); }, 5000));
}

// Inside the page the focus lies two or more levels below the pane (the
// page's own windows), and Tab there is consumed. Wine's browser keeps the
// focus on its own window one level down, where Tab does move on; the test
// puts the focus deeper itself, as a click into the page would on Windows.
TEST_F(MainWindowTest, TabDeepInsideTheBrowserIsConsumed) {
  start();
  ASSERT_TRUE(waitUntil([&] { return focusInsidePane(); }, 5000));
  HWND embedding = ::GetWindow(pane(), GW_CHILD);
  HWND deep = embedding ? ::GetWindow(embedding, GW_CHILD) : nullptr;
  if (!deep) GTEST_SKIP() << "the browser here has no window two levels below the pane";
  giveFocus(deep);
  pressKey(deep, VK_TAB);
  pressKey(deep, VK_TAB);
  ::Sleep(300);
  EXPECT_EQ(program_->focusedWindow(), deep);

  giveFocus(embedding);
  pressKey(embedding, VK_TAB);
  EXPECT_TRUE(waitUntil([&] { return program_->focusedWindow() == button(); }, 5000));
  EXPECT_EQ(program_->waitForExit(0), STILL_ACTIVE);
}

TEST_F(MainWindowTest, EnterOnTheButtonMovesNothing) {
  start();
  focusButton();
  pressKey(button(), VK_RETURN);
  ::Sleep(300);
  EXPECT_EQ(program_->focusedWindow(), button());
  EXPECT_EQ(program_->waitForExit(0), STILL_ACTIVE);
}

TEST_F(MainWindowTest, EscOnTheButtonEndsWithExitCodeZero) {
  start();
  focusButton();
  pressKey(button(), VK_ESCAPE);
  EXPECT_EQ(program_->waitForExit(), 0u);
}

TEST_F(MainWindowTest, EscInsideTheBrowserEndsWithExitCodeZero) {
  start();
  ASSERT_TRUE(waitUntil([&] { return focusInsidePane(); }, 5000));
  pressKey(program_->focusedWindow(), VK_ESCAPE);
  EXPECT_EQ(program_->waitForExit(), 0u);
}

TEST_F(MainWindowTest, CloseBoxEndsWithExitCodeZero) {
  start();
  ::PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(program_->waitForExit(), 0u);
}

TEST_F(MainWindowTest, DraggingTheClientAreaDoesNotMoveTheWindow) {
  start();
  POINT inside{500, 20};  // client area beside the button
  ::ClientToScreen(window_, &inside);
  EXPECT_EQ(::SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT);
}

TEST_F(MainWindowTest, TheGamePageIsRequestedAtStart) {
  if (PINEFORT_GAME_PORT == 0) GTEST_SKIP() << "built for a game host that is not on 127.0.0.1";
  LoopbackHttpServer server(PINEFORT_GAME_PORT);
  ASSERT_TRUE(server.listening());
  start();
  EXPECT_TRUE(server.waitForRequest("GET /pinefort/ HTTP/1."));
}

}  // namespace
