// A bare top-level window with the client's outer size and styles and the
// game browser pane at the client's place, opening the same address. What
// the client spends beyond this program is its layout, its button and its
// skin.
#include <windows.h>
#include <ole2.h>

#include "browser/win32/game_browser_pane.h"

namespace {

constexpr wchar_t kClassName[] = L"PinefortBaselineWindow";
constexpr int kWidth = 1027, kHeight = 688;
constexpr DWORD kStyle = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr RECT kPanePlace = {8, 48, 8 + 1008, 48 + 600};

LRESULT onDestroy() {
  ::PostQuitMessage(0);
  return 0;
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: return onDestroy();
    default: return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

bool registerWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  return ::RegisterClassExW(&windowClass) != 0;
}

int runMessageLoop() {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

struct OleSession {
  const bool ready = SUCCEEDED(::OleInitialize(nullptr));
  ~OleSession() {
    if (ready) ::OleUninitialize();
  }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  OleSession ole;
  if (!ole.ready || !registerWindowClass(instance)) return 1;
  const int x = (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  const int y = (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  HWND window = ::CreateWindowExW(0, kClassName, L"Pinefort baseline", kStyle, x, y, kWidth, kHeight, nullptr,
                                  nullptr, instance, nullptr);
  if (!window) return 1;
  browser::PaneSettings settings;
  settings.address = BASELINE_START_ADDRESS;
  browser::win32::GameBrowserPane* pane = browser::win32::GameBrowserPane::create(window, kPanePlace, 1, settings);
  if (!pane) return 1;
  ::ShowWindow(pane->window(), SW_SHOWNA);
  ::ShowWindow(window, SW_SHOWNORMAL);
  return runMessageLoop();
}
