// Skinned frames: geometry, caption pixels in every state, hit-testing, and
// the caption buttons and system menu driven with real input.
#include <windows.h>

#include <algorithm>

#include "kit_fixture.h"
#include "skinkit/skin_writer.h"

namespace skinkit_test {
namespace {

using skinkit::Paint;

constexpr DWORD kMainStyle = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Test skin metrics: border 4, caption 30, buttons 40 x 28 from the right
// border inwards, no spacing, icon 16 at x = 4 + 6.
constexpr int kBorder = 4, kCaption = 30, kButtonWidth = 40;

POINT closeCentre(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return {r.right - kBorder - kButtonWidth / 2, r.top + kCaption / 2};
}

// A point inside the close button away from its glyph.
COLORREF closeBackground(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return windowPixel(h, r.right - r.left - kBorder - kButtonWidth + 3, 4);
}

int textLikePixels(HWND h, COLORREF text, int x0, int x1) {
  HDC dc = GetWindowDC(h);
  int count = 0;
  for (int y = 8; y < 22; ++y)
    for (int x = x0; x < x1; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      const int d = abs(GetRValue(c) - GetRValue(text)) + abs(GetGValue(c) - GetGValue(text)) +
                    abs(GetBValue(c) - GetBValue(text));
      if (d < 120) ++count;
    }
  ReleaseDC(h, dc);
  return count;
}

class FrameTest : public SkinKitTest {
 protected:
  HWND window(DWORD style = kMainStyle, int w = 640, int h = 480, const wchar_t* title = L"Skin test") {
    HWND hwnd = makeWindow(style, w, h, title);
    windows_.push_back(hwnd);
    return hwnd;
  }
};

TEST_F(FrameTest, MainWindowKeepsItsOuterSizeAndGetsTheSkinsClientArea) {
  HWND h = makeWindow(kMainStyle, 1027, 688, L"松果堡桌面版", false);
  windows_.push_back(h);
  ASSERT_EQ(attachTestSkin(), 0);
  ShowWindow(h, SW_SHOW);
  pump();
  RECT r{}, c{};
  GetWindowRect(h, &r);
  GetClientRect(h, &c);
  EXPECT_EQ(r.right - r.left, 1027);
  EXPECT_EQ(r.bottom - r.top, 688);
  EXPECT_EQ(c.right, 1027 - 2 * kBorder);
  EXPECT_EQ(c.bottom, 688 - kCaption - kBorder);
  // Prefix self-check: Win32 paints the frame (virtual desktop), so pixels read back.
  ASSERT_NE(windowPixel(h, 500, 5), CLR_INVALID);
}

TEST_F(FrameTest, CaptionShowsActiveInactiveAndSurvivesTitleAndIconChanges) {
  HWND h = window();
  HWND other = window(kMainStyle, 300, 200, L"other");
  ASSERT_EQ(attachTestSkin(), 0);  // existing windows are skinned
  SetForegroundWindow(h);
  pump();
  EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionActiveTop));
  EXPECT_EQ(windowPixel(h, 0, 200), colourOf(Paint::BorderActive));
  EXPECT_EQ(clientPixel(h, 50, 50), colourOf(Paint::ClientBackground));

  SetForegroundWindow(other);
  pump();
  EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionInactiveTop));
  EXPECT_EQ(windowPixel(h, 0, 200), colourOf(Paint::BorderInactive));
  EXPECT_EQ(windowPixel(other, 150, 6), colourOf(Paint::CaptionActiveTop));

  SetForegroundWindow(h);
  pump();
  SetWindowTextW(h, L"松果堡 a new title");
  EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionActiveTop));  // no pump: no classic flash left
  EXPECT_GT(textLikePixels(h, colourOf(Paint::CaptionTextActive), 30, 200), 20);
  SetWindowTextA(h, "ANSI title");
  EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionActiveTop));
  EXPECT_GT(textLikePixels(h, colourOf(Paint::CaptionTextActive), 30, 150), 20);
  SendMessageW(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_WARNING)));
  EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionActiveTop));
  pump();
  EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionActiveTop));
}

TEST_F(FrameTest, TitleOfAnAnsiWindowIsDrawn) {
  ASSERT_EQ(attachTestSkin(), 0);
  HWND h = CreateWindowExA(0, "STATIC", "ANSI window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 50, 50,
                           400, 200, nullptr, nullptr, nullptr, nullptr);
  windows_.push_back(h);
  SetForegroundWindow(h);
  pump();
  EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionActiveTop));
  EXPECT_GT(textLikePixels(h, colourOf(Paint::CaptionTextActive), 30, 150), 20);
}

TEST_F(FrameTest, RoundedSkinShapesTheWindowAndFollowsItsSize) {
  HWND h = window(WS_OVERLAPPEDWINDOW, 500, 300);
  skinkit::Skin rounded = testSkin();
  rounded.metrics.cornerRadius = 8;
  ASSERT_EQ(attach(skinkit::writeSkin(rounded)), 0);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(h, region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0));  // the corner is cut
  EXPECT_TRUE(PtInRegion(region, 250, 0));
  SetWindowPos(h, nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
  pump();
  RECT box{}, client{};
  GetWindowRgn(h, region);
  GetRgnBox(region, &box);
  GetClientRect(h, &client);
  EXPECT_EQ(box.right, 600);
  EXPECT_EQ(client.right, 600 - 2 * kBorder);
  EXPECT_EQ(client.bottom, 400 - kCaption - kBorder);
  EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionActiveTop));
  DeleteObject(region);
  ASSERT_EQ(detach(), 0);
  region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(h, region), ERROR);  // the window's own shape again
  DeleteObject(region);
}

// Moves the pointer and releases the button from another thread while the
// window's own move loop runs on this one.
DWORD WINAPI dragThenRelease(void* offset) {
  const POINT d = *static_cast<POINT*>(offset);
  Sleep(150);
  POINT p{};
  GetCursorPos(&p);
  for (int i = 1; i <= 5; ++i) {
    moveMouseTo({p.x + d.x * i / 5, p.y + d.y * i / 5});
    Sleep(30);
  }
  Sleep(50);
  INPUT up{};
  up.type = INPUT_MOUSE;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &up, sizeof(up));
  return 0;
}

TEST_F(FrameTest, DraggingTheCaptionMovesTheWindowInItsSkin) {
  HWND h = window();
  ASSERT_EQ(attachTestSkin(), 0);
  RECT before{};
  GetWindowRect(h, &before);
  moveMouseTo(screenPoint(h, 300, kCaption / 2));
  POINT offset{60, 40};
  HANDLE helper = CreateThread(nullptr, 0, dragThenRelease, &offset, 0, nullptr);
  mouseButton(true);  // the system's move loop runs in here until the release
  WaitForSingleObject(helper, 5000);
  CloseHandle(helper);
  pump(100);
  RECT after{};
  GetWindowRect(h, &after);
  EXPECT_EQ(after.left - before.left, 60);
  EXPECT_EQ(after.top - before.top, 40);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionActiveTop));
  EXPECT_EQ(windowPixel(h, 0, 200), colourOf(Paint::BorderActive));
}

TEST_F(FrameTest, MaximisedWindowShowsItsCaptionOnScreenAndRestores) {
  HWND h = window(WS_OVERLAPPEDWINDOW, 500, 300);
  ASSERT_EQ(attachTestSkin(), 0);
  ShowWindow(h, SW_MAXIMIZE);
  pump(150);
  ASSERT_TRUE(IsZoomed(h));
  RECT work{}, window{}, client{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(client.left, std::max(work.left, window.left));
  EXPECT_EQ(client.right, std::min(work.right, window.right));
  EXPECT_EQ(client.bottom, std::min(work.bottom, window.bottom));
  EXPECT_EQ(client.top, std::max(work.top, window.top) + kCaption);
  // The caption's first row on screen is the caption, not a border.
  const int top = std::max(work.top, window.top) - window.top;
  EXPECT_EQ(windowPixel(h, 300, top), colourOf(Paint::CaptionActiveTop));
  // The maximise button, now "restore", restores with real input.
  const int right = std::min(work.right, window.right) - window.left;
  const POINT restore = screenPoint(h, right - kButtonWidth - kButtonWidth / 2, top + kCaption / 2);
  EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(restore.x, restore.y)), HTMAXBUTTON);
  moveMouseTo(restore);
  mouseButton(true);
  mouseButton(false);
  pump(150);
  EXPECT_FALSE(IsZoomed(h));
  GetWindowRect(h, &window);
  EXPECT_EQ(window.right - window.left, 500);
}

TEST_F(FrameTest, IdleSkinnedWindowsGetNoMessages) {
  HWND h = window();
  makeButton(h, BS_PUSHBUTTON, 10, 10, 80, 30);
  ASSERT_EQ(attachTestSkin(), 0);
  moveMouseTo({5, 5});  // on the desktop, away from every window
  pump(700);            // let hover and leave notifications settle
  // Nothing of the kit's (timers, posted repaints) arrives while nothing happens.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 500, QS_ALLINPUT), WAIT_TIMEOUT);
}

struct HitCase {
  int x, y;
  LRESULT expected;
};

TEST_F(FrameTest, HitTestAnswersFromTheSkinsGeometry) {
  HWND fixed = window(kMainStyle, 640, 480);
  HWND sizable = window(WS_OVERLAPPEDWINDOW, 640, 480);
  ASSERT_EQ(attachTestSkin(), 0);
  auto hit = [](HWND h, int x, int y) {
    const POINT p = screenPoint(h, x, y);
    return SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  };
  const HitCase fixedCases[] = {
      {300, 15, HTCAPTION}, {15, 15, HTSYSMENU}, {640 - 4 - 20, 15, HTCLOSE}, {640 - 4 - 60, 15, HTMINBUTTON},
      {640 - 4 - 100, 15, HTCAPTION},  // no maximise box
      {2, 200, HTBORDER}, {300, 478, HTBORDER}, {638, 200, HTBORDER}, {300, 200, HTCLIENT}, {4, 30, HTCLIENT},
      {3, 30, HTBORDER}, {-1, 200, HTNOWHERE}, {640, 200, HTNOWHERE},
  };
  for (const auto& c : fixedCases) EXPECT_EQ(hit(fixed, c.x, c.y), c.expected) << "fixed " << c.x << "," << c.y;
  const HitCase sizableCases[] = {
      {2, 200, HTLEFT}, {637, 200, HTRIGHT}, {300, 1, HTTOP}, {300, 478, HTBOTTOM}, {1, 1, HTTOPLEFT},
      {639, 0, HTTOPRIGHT}, {0, 479, HTBOTTOMLEFT}, {630, 476, HTBOTTOMRIGHT}, {640 - 4 - 20, 15, HTCLOSE},
      {640 - 4 - 60, 15, HTMAXBUTTON}, {640 - 4 - 100, 15, HTMINBUTTON}, {300, 15, HTCAPTION},
  };
  for (const auto& c : sizableCases)
    EXPECT_EQ(hit(sizable, c.x, c.y), c.expected) << "sizable " << c.x << "," << c.y;
}

TEST_F(FrameTest, CloseButtonHoversPressesAndClosesWithRealInput) {
  HWND h = window();
  ASSERT_EQ(attachTestSkin(), 0);
  const auto close = [&] { return closeBackground(h); };
  const COLORREF plain = colourOf(Paint::CaptionActiveTop), hot = colourOf(Paint::CloseButtonHot),
                 pressed = colourOf(Paint::CloseButtonPressed);
  moveMouseTo(screenPoint(h, 300, 200));
  EXPECT_EQ(colourSoon(close, plain), plain);

  moveMouseTo(closeCentre(h));
  EXPECT_EQ(colourSoon(close, hot), hot);
  mouseButton(true);
  EXPECT_EQ(colourSoon(close, pressed), pressed);
  // Dragged off the button: not pressed, and releasing there does nothing.
  moveMouseTo(screenPoint(h, 300, 200));
  EXPECT_EQ(colourSoon(close, plain), plain);
  mouseButton(false);
  EXPECT_TRUE(IsWindow(h));

  moveMouseTo(closeCentre(h));
  EXPECT_EQ(colourSoon(close, hot), hot);
  mouseButton(true);
  EXPECT_EQ(colourSoon(close, pressed), pressed);
  mouseButton(false);
  pump(100);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(FrameTest, MinimiseButtonMinimisesWithRealInput) {
  HWND h = window();
  ASSERT_EQ(attachTestSkin(), 0);
  const POINT minimise = screenPoint(h, 640 - kBorder - kButtonWidth - kButtonWidth / 2, kCaption / 2);
  const auto button = [&] { return windowPixel(h, 640 - kBorder - 2 * kButtonWidth + 3, 4); };
  const COLORREF hot = colourOf(Paint::CaptionButtonHot), pressed = colourOf(Paint::CaptionButtonPressed);
  moveMouseTo(minimise);
  EXPECT_EQ(colourSoon(button, hot), hot);
  mouseButton(true);
  EXPECT_EQ(colourSoon(button, pressed), pressed);
  mouseButton(false);
  pump(100);
  EXPECT_TRUE(IsIconic(h));
}

TEST_F(FrameTest, DisabledCloseButtonNeitherHoversNorCloses) {
  HWND h = window();
  EnableMenuItem(GetSystemMenu(h, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  ASSERT_EQ(attachTestSkin(), 0);
  moveMouseTo(closeCentre(h));
  EXPECT_EQ(closeBackground(h), colourOf(Paint::CaptionActiveTop));
  RECT r{};
  GetWindowRect(h, &r);
  // The glyph's centre is drawn in the disabled colour.
  EXPECT_EQ(windowPixel(h, r.right - r.left - kBorder - kButtonWidth / 2, kCaption / 2 - 1),
            colourOf(Paint::GlyphDisabled));
  mouseButton(true);
  mouseButton(false);
  EXPECT_TRUE(IsWindow(h));
}

// Runs inside the menu's modal loop: checks the caption, then ends the menu.
COLORREF g_captionDuringMenu = CLR_INVALID;
HWND g_menuOwner = nullptr;
bool g_menuSeen = false;
void CALLBACK probeMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_menuSeen = FindWindowW(L"#32768", nullptr) != nullptr;
  g_captionDuringMenu = windowPixel(g_menuOwner, 300, 6);
  EndMenu();
}

TEST_F(FrameTest, SystemMenuFromIconAndAltSpaceKeepsTheSkin) {
  HWND h = window();
  ASSERT_EQ(attachTestSkin(), 0);
  g_menuOwner = h;
  for (int round = 0; round < 3; ++round) {
    g_captionDuringMenu = CLR_INVALID;
    g_menuSeen = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, probeMenu);
    if (round == 0) {
      moveMouseTo(screenPoint(h, 4 + 6 + 8, kCaption / 2));  // the icon
      mouseButton(true);  // the menu's loop runs inside this
      mouseButton(false);
    } else if (round == 1) {
      SendMessageW(h, WM_SYSCOMMAND, SC_KEYMENU, ' ');  // what Alt+Space sends
    } else {
      INPUT keys[4] = {};
      const WORD codes[4] = {VK_MENU, VK_SPACE, VK_SPACE, VK_MENU};
      for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = (i >= 2) ? KEYEVENTF_KEYUP : 0;
      }
      SendInput(2, keys, sizeof(INPUT));  // Alt+Space down: the menu opens while this pumps
      pump(200);
      SendInput(2, keys + 2, sizeof(INPUT));
    }
    pump(300);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(g_menuSeen) << round;
    EXPECT_EQ(g_captionDuringMenu, colourOf(Paint::CaptionActiveTop)) << round;
    EXPECT_EQ(windowPixel(h, 300, 6), colourOf(Paint::CaptionActiveTop)) << round;
    EXPECT_TRUE(IsWindow(h));
  }
}

TEST_F(FrameTest, WindowsCreatedLaterAreSkinnedAndWindowPrintIncludesTheFrame) {
  ASSERT_EQ(attachTestSkin(), 0);
  HWND h = window(WS_OVERLAPPEDWINDOW, 500, 300);
  EXPECT_EQ(windowPixel(h, 250, 6), colourOf(Paint::CaptionActiveTop));
  // Maximise box present: hovering it shows the caption-button colour.
  moveMouseTo(screenPoint(h, 500 - kBorder - kButtonWidth - kButtonWidth / 2, kCaption / 2));
  EXPECT_EQ(windowPixel(h, 500 - kBorder - 2 * kButtonWidth + 3, 4), colourOf(Paint::CaptionButtonHot));
  moveMouseTo(screenPoint(h, 250, 150));
  EXPECT_EQ(windowPixel(h, 500 - kBorder - 2 * kButtonWidth + 3, 4), colourOf(Paint::CaptionActiveTop));

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 500, 300);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SendMessageW(h, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  EXPECT_EQ(GetPixel(memory, 250, 6), colourOf(Paint::CaptionActiveTop));
  EXPECT_EQ(GetPixel(memory, 1, 150), colourOf(Paint::BorderActive));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace skinkit_test
