// Push buttons, static text, dialog backgrounds and message boxes in the
// skin's look; windows of the browser control left alone.
#include <windows.h>

#include "kit_fixture.h"
#include "skinkit/skin_writer.h"

namespace skinkit_test {
namespace {

using skinkit::Paint;

constexpr DWORD kMainStyle = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

class ControlsTest : public SkinKitTest {
 protected:
  void SetUp() override {
    SkinKitTest::SetUp();
    parent_ = makeWindow(kMainStyle, 640, 480);
    windows_.push_back(parent_);
  }
  HWND parent_ = nullptr;
};

struct ButtonCase {
  const char* state;
  DWORD style;
  void (*apply)(HWND);
  Paint face;    // probed at (6, 6)
  Paint border;  // probed at (0, 15)
};

TEST_F(ControlsTest, PushButtonDrawsEachState) {
  ASSERT_EQ(attachTestSkin(), 0);
  const ButtonCase cases[] = {
      {"normal", BS_PUSHBUTTON, [](HWND) {}, Paint::ButtonFace, Paint::ButtonBorder},
      {"pressed", BS_PUSHBUTTON, [](HWND b) { SendMessageW(b, BM_SETSTATE, TRUE, 0); }, Paint::ButtonFacePressed,
       Paint::ButtonBorder},
      {"disabled", BS_PUSHBUTTON, [](HWND b) { EnableWindow(b, FALSE); }, Paint::ButtonFaceDisabled,
       Paint::ButtonBorder},
      {"default", BS_DEFPUSHBUTTON, [](HWND) {}, Paint::ButtonFace, Paint::ButtonBorderDefault},
      {"focused", BS_PUSHBUTTON, [](HWND b) { SetFocus(b); }, Paint::ButtonFace, Paint::ButtonBorderDefault},
      {"hot", BS_PUSHBUTTON, [](HWND b) { moveMouseTo(screenPoint(b, 40, 20)); }, Paint::ButtonFaceHot,
       Paint::ButtonBorder},
  };
  for (const auto& c : cases) {
    moveMouseTo(screenPoint(parent_, 600, 400));
    SetFocus(parent_);
    HWND b = makeButton(parent_, c.style, 20, 20, 80, 32);
    c.apply(b);
    pump();
    EXPECT_EQ(colourSoon([&] { return clientPixel(b, 6, 6); }, colourOf(c.face)), colourOf(c.face)) << c.state;
    EXPECT_EQ(clientPixel(b, 0, 15), colourOf(c.border)) << c.state;
    if (std::string(c.state) == "focused") {
      EXPECT_EQ(clientPixel(b, 3, 15), colourOf(Paint::FocusRing));
    }
    DestroyWindow(b);
    pump(20);
  }
}

TEST_F(ControlsTest, PushButtonKeepsTheSkinThroughAClickATextChangeAndAResize) {
  HWND b = makeButton(parent_, BS_PUSHBUTTON, 20, 20, 80, 32, L"刷新");
  ASSERT_EQ(attachTestSkin(), 0);  // an existing button
  moveMouseTo(screenPoint(b, 40, 16));
  mouseButton(true);
  const auto face = [&] { return clientPixel(b, 6, 6); };
  EXPECT_EQ(colourSoon(face, colourOf(Paint::ButtonFacePressed)), colourOf(Paint::ButtonFacePressed));
  mouseButton(false);
  EXPECT_EQ(colourSoon(face, colourOf(Paint::ButtonFaceHot)), colourOf(Paint::ButtonFaceHot));
  SetWindowTextW(b, L"再来");
  EXPECT_EQ(clientPixel(b, 6, 6), colourOf(Paint::ButtonFaceHot));
  moveMouseTo(screenPoint(parent_, 600, 400));
  pump(500);  // time for Wine's leave notification too, should the move be seen late
  EXPECT_EQ(clientPixel(b, 6, 6), colourOf(Paint::ButtonFace));
  // Twice as large: drawn afresh at its new size.
  SetWindowPos(b, nullptr, 0, 0, 160, 64, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  pump();
  EXPECT_EQ(clientPixel(b, 153, 57), colourOf(Paint::ButtonFace));
}

TEST_F(ControlsTest, StaticTextAndCheckBoxesSitOnTheSkinsBackground) {
  ASSERT_EQ(attachTestSkin(), 0);
  HWND label = CreateWindowExW(0, L"Static", L"Label", WS_CHILD | WS_VISIBLE | SS_LEFT, 20, 80, 200, 30, parent_,
                               nullptr, nullptr, nullptr);
  HWND check = makeButton(parent_, BS_AUTOCHECKBOX, 20, 130, 200, 24, L"Check");
  pump();
  EXPECT_EQ(clientPixel(label, 190, 25), colourOf(Paint::ClientBackground));
  EXPECT_EQ(clientPixel(check, 190, 12), colourOf(Paint::ClientBackground));
  EXPECT_EQ(clientPixel(parent_, 400, 300), colourOf(Paint::ClientBackground));
}

TEST_F(ControlsTest, BrowserWindowsAndTheirChildrenAreLeftAlone) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"Shell Embedding";
  RegisterClassW(&wc);
  ASSERT_EQ(attachTestSkin(), 0);
  HWND embedding = CreateWindowExW(0, L"Shell Embedding", L"", WS_CHILD | WS_VISIBLE, 200, 100, 300, 200, parent_,
                                   nullptr, nullptr, nullptr);
  HWND inner = makeButton(embedding, BS_PUSHBUTTON, 10, 10, 80, 32);
  pump();
  EXPECT_EQ(clientPixel(embedding, 150, 150), GetSysColor(COLOR_WINDOW));
  EXPECT_NE(clientPixel(inner, 6, 6), colourOf(Paint::ButtonFace));
}

// A click whose handler destroys the window, or detaches the skin, while the
// button is still inside its own click handling.
AttachFn g_attachForClick = nullptr;
bool g_detachOnClick = false;
LRESULT CALLBACK clickProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED) {
    if (g_detachOnClick) g_attachForClick(nullptr, 0, "", 0, 0, 0);
    else DestroyWindow(h);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

TEST_F(ControlsTest, ClickThatDestroysTheWindowOrDetachesIsSafe) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = clickProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"SkinKitClickTest";
  RegisterClassW(&wc);
  g_attachForClick = attach_;
  ASSERT_EQ(attachTestSkin(), 0);
  for (bool detachOnClick : {false, true}) {
    g_detachOnClick = detachOnClick;
    HWND h = CreateWindowExW(0, L"SkinKitClickTest", L"click", kMainStyle | WS_VISIBLE, 150, 150, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
    windows_.push_back(h);
    SetForegroundWindow(h);
    HWND b = makeButton(h, BS_PUSHBUTTON, 20, 20, 80, 32);
    moveMouseTo(screenPoint(b, 40, 16));
    mouseButton(true);
    mouseButton(false);
    pump(100);
    EXPECT_EQ(IsWindow(h) != FALSE, detachOnClick);
    if (detachOnClick) {
      EXPECT_NE(clientPixel(b, 6, 6), colourOf(Paint::ButtonFace));  // its own look again
    }
  }
}

INT_PTR CALLBACK closeAtOnce(HWND h, UINT m, WPARAM, LPARAM) {
  if (m == WM_INITDIALOG) {
    PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  if (m == WM_COMMAND) {
    EndDialog(h, 0);
    return TRUE;
  }
  return FALSE;
}

RECT g_dialogClient;
INT_PTR CALLBACK measureClient(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_INITDIALOG) GetClientRect(h, &g_dialogClient);
  return closeAtOnce(h, m, w, l);
}

// A dialog from a template gets the client size its template asks for, in the
// skin's frame as in the system's.
TEST_F(ControlsTest, DialogKeepsItsTemplateClientSize) {
  struct alignas(4) Template {
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
  } dialog{};
  dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  dialog.header.cx = 200;
  dialog.header.cy = 120;
  DialogBoxIndirectParamW(nullptr, &dialog.header, parent_, measureClient, 0);
  const RECT plain = g_dialogClient;
  ASSERT_GT(plain.bottom, 0);
  ASSERT_EQ(attachTestSkin(), 0);
  DialogBoxIndirectParamW(nullptr, &dialog.header, parent_, measureClient, 0);
  EXPECT_EQ(g_dialogClient.right, plain.right);
  EXPECT_EQ(g_dialogClient.bottom, plain.bottom);
}

// Inspects the message box from inside its modal loop, then presses OK.
struct BoxProbe {
  HWND box = nullptr;
  COLORREF caption = CLR_INVALID, background = CLR_INVALID, okFace = CLR_INVALID, text = CLR_INVALID;
  bool okInside = false, textInside = false;
} g_box;

BOOL CALLBACK findBox(HWND h, LPARAM) {
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  if (lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(h)) {
    g_box.box = h;
    return FALSE;
  }
  return TRUE;
}

bool inside(HWND parent, HWND child) {
  RECT c{}, p{};
  GetWindowRect(child, &c);
  GetClientRect(parent, &p);
  MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&p), 2);
  return c.left >= p.left && c.top >= p.top && c.right <= p.right && c.bottom <= p.bottom;
}

void CALLBACK probeBox(HWND, UINT, UINT_PTR id, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), findBox, 0);
  if (!g_box.box) return;
  KillTimer(nullptr, id);
  HWND ok = GetDlgItem(g_box.box, IDOK);
  HWND text = GetDlgItem(g_box.box, 0xFFFF);
  RECT r{};
  GetWindowRect(g_box.box, &r);
  g_box.caption = windowPixel(g_box.box, (r.right - r.left) / 2, 5);
  g_box.background = clientPixel(g_box.box, 2, 2);
  g_box.okFace = ok ? clientPixel(ok, 6, 6) : CLR_INVALID;
  if (text) {
    RECT t{};
    GetClientRect(text, &t);
    g_box.text = clientPixel(text, t.right - 1, t.bottom - 1);
  }
  g_box.okInside = ok && inside(g_box.box, ok);
  g_box.textInside = text && inside(g_box.box, text);
  PostMessageW(g_box.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
}

TEST_F(ControlsTest, MessageBoxIsSkinnedAndItsContentFits) {
  skinkit::Skin rounded = testSkin();
  rounded.metrics.cornerRadius = 6;  // a shaped frame too
  for (UINT icon : {0u, static_cast<UINT>(MB_ICONERROR)}) {
    ASSERT_EQ(icon ? attach(skinkit::writeSkin(rounded)) : attachTestSkin(), 0);
    g_box = BoxProbe{};
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, probeBox);
    const int answer = MessageBoxW(nullptr, L"运行时错误: the start-up window could not be loaded.", L"松果堡",
                                   MB_OK | icon);
    KillTimer(nullptr, timer);
    EXPECT_EQ(answer, IDOK);
    ASSERT_NE(g_box.box, nullptr);
    EXPECT_EQ(g_box.caption, colourOf(Paint::CaptionActiveTop)) << icon;
    EXPECT_EQ(g_box.background, colourOf(Paint::ClientBackground)) << icon;
    EXPECT_EQ(g_box.okFace, colourOf(Paint::ButtonFace)) << icon;
    EXPECT_EQ(g_box.text, colourOf(Paint::ClientBackground)) << icon;
    EXPECT_TRUE(g_box.okInside) << icon;
    EXPECT_TRUE(g_box.textInside) << icon;
  }
}

}  // namespace
}  // namespace skinkit_test
