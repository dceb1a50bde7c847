#include "kit_fixture.h"

#include <cstdio>

#include "skinkit/skin_reader.h"
#include "support/process_resources.h"

namespace skinkit_test {
namespace {

LRESULT CALLBACK plainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CLOSE) {
    DestroyWindow(h);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

const wchar_t* plainClass() {
  static ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = plainProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = L"SkinKitTestWindow";
    return RegisterClassExW(&wc);
  }();
  return atom ? L"SkinKitTestWindow" : nullptr;
}

}  // namespace

std::wstring testDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  return dir.substr(0, dir.find_last_of(L'\\'));
}

std::vector<std::uint8_t> readFile(const std::wstring& name) {
  return harness::readFileBytes(testDirectory() + L"\\" + name);
}

const std::vector<std::uint8_t>& testSkinBytes() {
  static const std::vector<std::uint8_t> bytes = readFile(L"test-distinct.skn");
  return bytes;
}

const skinkit::Skin& testSkin() {
  static const skinkit::Skin skin = [] {
    skinkit::Skin s;
    const auto& b = testSkinBytes();
    skinkit::readSkin(b.data(), b.size(), "", s);
    return s;
  }();
  return skin;
}

COLORREF colourOf(skinkit::Paint p) {
  const skinkit::Colour c = testSkin().colour(p);
  return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void pump(int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  } while (static_cast<int>(end - GetTickCount()) > 0);
}

COLORREF colourSoon(const std::function<COLORREF()>& probe, COLORREF expected, int timeoutMs) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(timeoutMs);
  COLORREF seen = probe();
  while (seen != expected && static_cast<int>(end - GetTickCount()) > 0) {
    pump(10);
    seen = probe();
  }
  return seen;
}

HWND makeWindow(DWORD style, int width, int height, const wchar_t* title, bool show, int x, int y) {
  HWND h = CreateWindowExW(0, plainClass(), title, style, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  if (h && show) {
    ShowWindow(h, SW_SHOW);
    SetForegroundWindow(h);
    UpdateWindow(h);
    pump();
  }
  return h;
}

HWND makeButton(HWND parent, DWORD style, int x, int y, int w, int h, const wchar_t* text) {
  HWND b = CreateWindowExW(0, L"Button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(100), GetModuleHandleW(nullptr), nullptr);
  pump();
  return b;
}

COLORREF windowPixel(HWND window, int x, int y) {
  HDC dc = GetWindowDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

COLORREF clientPixel(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

POINT screenPoint(HWND window, int x, int y) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left + x, r.top + y};
}

long gdiObjectsInUse() { return harness::gdiObjectsInUse(); }

void moveMouseTo(POINT p) {
  SetCursorPos(p.x, p.y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = (p.x * 65535) / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = (p.y * 65535) / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof(in));
  pump();
}

void mouseButton(bool down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof(in));
  pump(80);
}

void SkinKitTest::SetUp() {
  ASSERT_FALSE(testSkinBytes().empty()) << "test-distinct.skn missing next to the test";
  library_ = LoadLibraryW((testDirectory() + L"\\SkinKit.dll").c_str());
  ASSERT_NE(library_, nullptr);
  attach_ = reinterpret_cast<AttachFn>(reinterpret_cast<void*>(GetProcAddress(library_, "SkinKit_AttachMemory")));
  adjust_ = reinterpret_cast<AdjustFn>(reinterpret_cast<void*>(GetProcAddress(library_, "SkinKit_AdjustHsv")));
  ASSERT_NE(attach_, nullptr);
  ASSERT_NE(adjust_, nullptr);
}

void SkinKitTest::TearDown() {
  if (library_) {
    attach_(nullptr, 0, "", 0, 0, 0);
    FreeLibrary(library_);
    library_ = nullptr;
  }
  for (HWND h : windows_)
    if (IsWindow(h)) DestroyWindow(h);
  pump(20);
}

int SkinKitTest::attach(const std::vector<std::uint8_t>& bytes, const char* password, int hue, int sat, int value) {
  const int r = attach_(bytes.data(), static_cast<int>(bytes.size()), password, hue, sat, value);
  pump();
  return r;
}

void SkinKitTest::unload() {
  FreeLibrary(library_);
  library_ = nullptr;
  pump();
}

}  // namespace skinkit_test
