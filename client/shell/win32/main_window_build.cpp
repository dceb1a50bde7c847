// Building MainWindow from the layout: the window hidden and centred, each
// control, their stacking and showing. The order of these steps is the start-up
// sequence's (shell/program.h).
#include <windows.h>

#include <new>

#include "shell/window_placement.h"
#include "main_window.h"
#include "out_of_memory.h"
#include "wide_text.h"
#include "browser/pane_settings.h"
#include "browser/win32/game_browser_pane.h"

namespace shell::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"PinefortMainWindow";

HWND createButton(HWND parent, const ControlLayout& c, base::UniqueFont& font) noexcept {
  HWND button = ::CreateWindowExW(0, L"BUTTON", widen(c.caption).c_str(), WS_CHILD | c.style, c.left, c.top, c.width,
                                  c.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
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

MainWindow* MainWindow::create(const WindowLayout& layout, Program& program, MainWindow*& live) noexcept {
  auto* self = new (std::nothrow) MainWindow(program, live);
  if (!self) reportOutOfMemory(program, sizeof(MainWindow));
  if (!self->createWindow(layout)) {
    delete self;
    return nullptr;
  }
  return self;
}

bool MainWindow::createWindow(const WindowLayout& layout) noexcept {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  HICON icon = static_cast<HICON>(
      ::LoadImageW(instance, MAKEINTRESOURCEW(layout.iconId), IMAGE_ICON, 48, 48, LR_DEFAULTCOLOR | LR_SHARED));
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

  const Origin at =
      centredOrigin(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), layout.width, layout.height);
  creating_ = true;
  const HWND created = ::CreateWindowExW(layout.exStyle, kWindowClass, widen(layout.title).c_str(), layout.style, at.x,
                                         at.y, layout.width, layout.height, nullptr, nullptr, instance, this);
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

bool MainWindow::addControl(const ControlLayout& c) noexcept {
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
    browser::win32::PaneFailure failure;
    browser::win32::GameBrowserPane* pane =
        browser::win32::GameBrowserPane::create(window_, place, c.id, settings, nullptr, &failure);
    if (failure.bytesNotAllocated) reportOutOfMemory(program_, failure.bytesNotAllocated);
    if (pane) {
      created = pane->window();
      program_.refresh().setTarget(pane);
    }
  }
  if (!created) return false;
  // Made from the last in the layout to the first: each goes in front.
  Control entry{created, c.name, c.id, {c.visible != 0, true, (c.style & WS_TABSTOP) != 0, c.focusOrder}};
  controls_.insert(controls_.begin(), entry);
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

}  // namespace shell::win32
