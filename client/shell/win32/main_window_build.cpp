// Building MainWindow from the layout, in the order the program relies on:
// events suspended, window hidden and centred, controls from the last in the
// layout to the first, stacked in layout order, the created event raised
// before the window is first shown.
#include <windows.h>

#include <algorithm>
#include <new>

#include "shell/window_placement.h"
#include "main_window.h"
#include "out_of_memory.h"
#include "wide_text.h"
#include "browser/pane_settings.h"
#include "browser/win32/game_browser_pane.h"
#include "browser/win32/refresh_command.h"

namespace app {
namespace {

constexpr wchar_t kWindowClass[] = L"PinefortMainWindow";

void deliverPendingMessages() noexcept {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {  // keep it for the message loop
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

HWND createButton(HWND parent, const ControlLayout& c, base::UniqueFont& font) noexcept {
  HWND button = ::CreateWindowExW(0, L"BUTTON", widen(c.caption).c_str(), WS_CHILD | c.style, c.left, c.top,
                                  c.width, c.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                                  ::GetModuleHandleW(nullptr), nullptr);
  if (!button || c.font.face.empty()) return button;
  LOGFONTW lf{};
  lf.lfHeight = -c.font.height;  // character height, not cell height
  lf.lfWeight = c.font.weight;
  lf.lfItalic = c.font.italic;
  lf.lfCharSet = c.font.charset;
  const std::wstring face = widen(c.font.face);
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  font.reset(::CreateFontIndirectW(&lf));
  if (font) ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  return button;
}

}  // namespace

bool MainWindow::build(const WindowLayout& layout, EventDispatcher& events) noexcept {
  deliverPendingMessages();
  events.suspend();

  auto* self = new (std::nothrow) MainWindow(events);
  if (!self) reportOutOfMemory(sizeof(MainWindow));
  if (!self->create(layout)) {
    delete self;
    return false;
  }
  HWND window = self->window_;  // `self` goes away if a handler destroys the window
  // On failure the hidden window stays as it is: the fatal error path follows
  // at once, and destroying it here would post the quit message that ends the
  // error box's own message loop before the user has seen it.
  if (!self->createControls(layout)) return false;
  self->stackControls();
  self->showControls();

  deliverPendingMessages();
  events.resume();
  events.raise(layout.name, "created");

  if (!::IsWindow(window)) return true;
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);
  if (MainWindow* shown = instance()) shown->focusFirstControl();
  return true;
}

bool MainWindow::create(const WindowLayout& layout) noexcept {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  HICON icon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(layout.iconId), IMAGE_ICON, 48, 48,
                                               LR_DEFAULTCOLOR | LR_SHARED));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &MainWindow::windowProc;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kWindowClass;
  if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  const Origin at = centredOrigin(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), layout.width,
                                  layout.height);
  creating_ = true;
  const HWND created = ::CreateWindowExW(layout.exStyle, kWindowClass, widen(layout.title).c_str(), layout.style,
                                         at.x, at.y, layout.width, layout.height, nullptr, nullptr, instance, this);
  creating_ = false;
  if (!created) return false;

  RECT r;
  ::GetWindowRect(window_, &r);
  if (r.right - r.left != layout.width || r.bottom - r.top != layout.height)
    ::SetWindowPos(window_, nullptr, at.x, at.y, layout.width, layout.height,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);

  ::SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  ::SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  ::SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return true;
}

bool MainWindow::createControls(const WindowLayout& layout) noexcept {
  for (std::size_t i = layout.controls.size(); i-- > 0;)
    if (!createControl(layout.controls[i])) return false;
  std::reverse(controls_.begin(), controls_.end());  // back to layout order
  return true;
}

bool MainWindow::createControl(const ControlLayout& c) noexcept {
  HWND created = nullptr;
  if (c.kind == ControlKind::Button) {
    base::UniqueFont font;
    created = createButton(window_, c, font);
    if (font) fonts_.push_back(std::move(font));
  } else {
    browser::PaneSettings settings;
    if (browser::loadPaneSettings(c.settings.data(), c.settings.size(), settings) != browser::SettingsError::None)
      return false;
    const RECT place{c.left, c.top, c.left + c.width, c.top + c.height};
    browser::PaneFailure failure;
    browser::GameBrowserPane* pane = browser::GameBrowserPane::create(window_, place, c.id, settings, nullptr, &failure);
    if (failure.bytesNotAllocated) reportOutOfMemory(failure.bytesNotAllocated);
    if (pane) {
      created = pane->window();
      browser::setRefreshTarget(pane);
    }
  }
  if (!created) return false;
  Control entry{created, c.name, c.id, {c.visible != 0, true, (c.style & WS_TABSTOP) != 0, c.focusOrder}};
  controls_.push_back(entry);
  return true;
}

void MainWindow::stackControls() noexcept {
  HWND above = HWND_TOP;
  for (const Control& c : controls_) {
    ::SetWindowPos(c.window, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = c.window;
  }
}

void MainWindow::showControls() noexcept {
  for (const Control& c : controls_)
    if (c.focus.visible) ::ShowWindow(c.window, SW_SHOWNA);
}

}  // namespace app
