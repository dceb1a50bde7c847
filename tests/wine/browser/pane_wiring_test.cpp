// The pane against a browser object of the test's own: what it asks of the
// browser at creation, on resize, focus, refresh and destruction, and how it
// cleans up when the browser cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/win32/game_browser_pane.h"
#include "browser/refresh_command.h"
#include "fake_browser.h"
#include "pane_test_support.h"

namespace browser_test {
namespace {

using browser::win32::GameBrowserPane;
using browser::PaneSettings;

constexpr RECT kPlace{8, 48, 8 + 1008, 48 + 600};
constexpr int kPaneId = 1001;

PaneSettings settingsWith(std::int32_t textSize, std::int32_t offline, std::int32_t silent, std::string address) {
  PaneSettings s;
  s.textSize = textSize;
  s.offline = offline;
  s.silent = silent;
  s.address = std::move(address);
  return s;
}

class PaneWiringTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    setNextFake(&fake_);
  }
  void TearDown() override {
    PaneTest::TearDown();
    setNextFake(nullptr);
  }

  GameBrowserPane* createPane(const PaneSettings& settings) {
    return GameBrowserPane::create(parent_, kPlace, kPaneId, settings, &fakeFactory);
  }

  FakeBrowser fake_;
  browser::RefreshCommand refresh_;
};

TEST_F(PaneWiringTest, CreationAppliesTheSettingsInOrderThenNavigates) {
  const struct {
    const char* name;
    PaneSettings settings;
    std::vector<std::string> afterActivation;
  } cases[] = {
      {"text size below the scale",
       settingsWith(-1, 0, 0, "http://127.0.0.1:18471/pinefort/"),
       {"put_Offline(0)", "put_Silent(0)", "ExecWB(19,2,I4:0,no output)", "Navigate(no options)"}},
      {"middle text size",
       settingsWith(2, 0, 0, "http://127.0.0.1:18471/pinefort/"),
       {"put_Offline(0)", "put_Silent(0)", "ExecWB(19,2,I4:2,no output)", "Navigate(no options)"}},
      {"text size above the scale",
       settingsWith(7, 0, 0, "http://127.0.0.1:18471/pinefort/"),
       {"put_Offline(0)", "put_Silent(0)", "ExecWB(19,2,I4:4,no output)", "Navigate(no options)"}},
      {"offline and silent set",
       settingsWith(3, 1, 9, "http://127.0.0.1:18471/pinefort/"),
       {"put_Offline(-1)", "put_Silent(-1)", "ExecWB(19,2,I4:3,no output)", "Navigate(no options)"}},
      {"empty address opens nothing",
       settingsWith(2, 0, 0, ""),
       {"put_Offline(0)", "put_Silent(0)", "ExecWB(19,2,I4:2,no output)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeBrowser fake;
    setNextFake(&fake);
    GameBrowserPane* pane = createPane(c.settings);
    ASSERT_NE(pane, nullptr);
    std::vector<std::string> expected{"SetClientSite(site)", "DoVerb(-5)"};  // in-place activation
    expected.insert(expected.end(), c.afterActivation.begin(), c.afterActivation.end());
    EXPECT_EQ(fake.calls, expected);
    if (!c.settings.address.empty()) {
      EXPECT_EQ(fake.navigatedUrl, L"http://127.0.0.1:18471/pinefort/");
    }
    DestroyWindow(pane->window());
    EXPECT_EQ(fake.refs(), 0);
  }
}

TEST_F(PaneWiringTest, AddressIsConvertedFromTheSystemCodePage) {
  std::string bytes;
  std::wstring expected;
  switch (GetACP()) {
    case 936: bytes = "\xcb\xc9\xb9\xfb\xb1\xa4", expected = L"\u677e\u679c\u5821"; break;  // 松果堡
    case 1252: bytes = "\x80\xe9", expected = L"\u20ac\u00e9"; break;                    // €é
    default: GTEST_SKIP() << "no sample text for code page " << GetACP();
  }
  ASSERT_NE(createPane(settingsWith(2, 0, 0, "http://h/pinefort/?" + bytes)), nullptr);
  EXPECT_EQ(fake_.navigatedUrl, L"http://h/pinefort/?" + expected);
}

TEST_F(PaneWiringTest, HostWindowIsTheControlOfTheGivenPlaceAndIdAndTheSiteReportsIt) {
  GameBrowserPane* pane = createPane(PaneSettings{});
  ASSERT_NE(pane, nullptr);
  HWND host = pane->window();
  EXPECT_EQ(GetParent(host), parent_);
  EXPECT_EQ(GetDlgCtrlID(host), kPaneId);
  EXPECT_EQ(rectIn(parent_, host), kPlace);
  // The control is placed by what the site tells it: the host's whole client area.
  EXPECT_EQ(fake_.hostFromSite, host);
  EXPECT_EQ(fake_.placeFromSite, (RECT{0, 0, 1008, 600}));
}

TEST_F(PaneWiringTest, ResizingTheHostResizesTheControlWithoutActivatingIt) {
  GameBrowserPane* pane = createPane(PaneSettings{});
  ASSERT_NE(pane, nullptr);
  fake_.calls.clear();
  SetWindowPos(pane->window(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_FALSE(fake_.calls.empty());
  EXPECT_EQ(fake_.calls.back(), "SetObjectRects(0,0,300,200|0,0,300,200)");
  EXPECT_EQ(fake_.count("DoVerb(-4)"), 0);
  EXPECT_EQ(rectIn(pane->window(), fake_.controlWindow()), (RECT{0, 0, 300, 200}));
}

TEST_F(PaneWiringTest, FocusOnTheHostUiActivatesTheControlAndMovesIntoItsWindow) {
  GameBrowserPane* pane = createPane(PaneSettings{});
  ASSERT_NE(pane, nullptr);
  ShowWindow(pane->window(), SW_SHOWNA);
  SetFocus(pane->window());
  EXPECT_EQ(fake_.count("DoVerb(-4)"), 1);
  EXPECT_EQ(GetFocus(), fake_.controlWindow());
}

TEST_F(PaneWiringTest, RefreshClickReachesThePlainRefreshOnceAndStopsWithThePane) {
  GameBrowserPane* pane = createPane(PaneSettings{});
  ASSERT_NE(pane, nullptr);
  refresh_.run();  // no target yet: nothing happens
  EXPECT_EQ(fake_.count("Refresh"), 0);

  refresh_.setTarget(pane);
  refresh_.run();
  EXPECT_EQ(fake_.count("Refresh"), 1);
  EXPECT_EQ(fake_.count("Refresh2"), 0);

  DestroyWindow(parent_);
  EXPECT_EQ(refresh_.target(), nullptr);
  refresh_.run();  // the pane is gone: still nothing, and no crash
  EXPECT_EQ(fake_.count("Refresh"), 1);
}

TEST_F(PaneWiringTest, DestroyingTheParentClosesAndReleasesTheControlInOrder) {
  GameBrowserPane* pane = createPane(settingsWith(2, 0, 0, "http://127.0.0.1:18471/pinefort/"));
  ASSERT_NE(pane, nullptr);
  HWND host = pane->window();
  ASSERT_GT(fake_.refs(), 0);
  ASSERT_TRUE(fake_.holdsSite());
  fake_.calls.clear();

  DestroyWindow(parent_);
  EXPECT_FALSE(IsWindow(host));
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"InPlaceDeactivate", "SetClientSite(null)", "Close(1)"}));
  EXPECT_EQ(fake_.refs(), 0);
  EXPECT_FALSE(fake_.holdsSite());
}

TEST_F(PaneWiringTest, BrowserThatCannotBeMadeLeavesNoPaneAndNoWindow) {
  const struct {
    const char* name;
    bool factoryFails;
    bool offersWebBrowser2;
    HRESULT doVerbResult;
  } cases[] = {
      {"factory fails", true, true, S_OK},
      {"object is no web browser", false, false, S_OK},
      {"in-place activation fails", false, true, E_FAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeBrowser fake;
    fake.offersWebBrowser2 = c.offersWebBrowser2;
    fake.doVerbResult = c.doVerbResult;
    setNextFake(&fake);
    GameBrowserPane* pane = GameBrowserPane::create(parent_, kPlace, kPaneId, PaneSettings{},
                                                    c.factoryFails ? &failingFactory : &fakeFactory);
    EXPECT_EQ(pane, nullptr);
    EXPECT_EQ(GetWindow(parent_, GW_CHILD), nullptr);
    EXPECT_EQ(fake.refs(), 0);
    EXPECT_FALSE(fake.holdsSite());
    if (!c.factoryFails) {
      EXPECT_EQ(fake.count("Close(1)"), 1);
    }
    EXPECT_EQ(fake.count("Navigate(no options)"), 0);
  }
}

TEST_F(PaneWiringTest, ParentThatIsNoWindowGivesNoPane) {
  EXPECT_EQ(GameBrowserPane::create(reinterpret_cast<HWND>(0x1234), kPlace, kPaneId, PaneSettings{}, &fakeFactory),
            nullptr);
  EXPECT_EQ(fake_.refs(), 0);
}

}  // namespace
}  // namespace browser_test
