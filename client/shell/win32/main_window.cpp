// MainWindow's window procedure and its message handlers.
#include "main_window.h"

#include "shell/key_rules.h"

namespace shell::win32 {

MainWindow::MainWindow(Program& program, MainWindow*& live) : program_(program), live_(live) { live_ = this; }

MainWindow::~MainWindow() {
  if (live_ == this) live_ = nullptr;
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->handleMessage(message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_COMMAND: onCommand(wParam, lParam); return 0;
    case WM_ACTIVATE: onActivate(wParam); return 0;
    case WM_SETFONT: onSetFont(wParam); return 0;
    case WM_GETFONT: return onGetFont();
    case WM_HELP: return TRUE;  // no help
    case WM_CLOSE:
      if (program_.failing()) return 0;
      break;  // the box ends the program
    case WM_DESTROY: onDestroy(); return 0;
    case WM_NCDESTROY: return onNcDestroy(message, wParam, lParam);
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::onCommand(WPARAM wParam, LPARAM lParam) noexcept {
  if (HIWORD(wParam) != BN_CLICKED || lParam == 0) return;
  for (const Control& c : controls_)
    if (c.window == reinterpret_cast<HWND>(lParam)) program_.events().raise(c.name, "clicked");
}

// Focus goes back to the control that had it when the window was left, as in
// a dialog; the first activation goes to the initial control.
void MainWindow::onActivate(WPARAM wParam) noexcept {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = ::GetFocus();
    focusBeforeDeactivation_ = (focus && ::IsChild(window_, focus)) ? focus : nullptr;
    return;
  }
  if (::IsIconic(window_)) return;
  if (focusBeforeDeactivation_ && ::IsWindow(focusBeforeDeactivation_))
    ::SetFocus(focusBeforeDeactivation_);
  else
    focusFirstControl();
}

void MainWindow::onSetFont(WPARAM wParam) noexcept { windowFont_ = reinterpret_cast<HFONT>(wParam); }
LRESULT MainWindow::onGetFont() const noexcept { return reinterpret_cast<LRESULT>(windowFont_); }

// The last window of the program is gone: end the message loop.
void MainWindow::onDestroy() noexcept { ::PostQuitMessage(0); }

LRESULT MainWindow::onNcDestroy(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  HWND window = window_;
  ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  window_ = nullptr;
  if (!creating_) delete this;  // a window that failed to come up leaves its object to create()
  return ::DefWindowProcW(window, message, wParam, lParam);
}

int MainWindow::controlIndexOf(HWND focused) const noexcept {
  std::vector<std::uintptr_t> handles;
  for (const Control& c : controls_) handles.push_back(reinterpret_cast<std::uintptr_t>(c.window));
  HWND parent = focused ? ::GetAncestor(focused, GA_PARENT) : nullptr;
  return matchFocusedControl(reinterpret_cast<std::uintptr_t>(focused), reinterpret_cast<std::uintptr_t>(parent),
                             handles);
}

std::vector<FocusCandidate> MainWindow::focusCandidates() const {
  std::vector<FocusCandidate> out;
  for (const Control& c : controls_) {
    FocusCandidate f = c.focus;
    f.visible = ::IsWindowVisible(c.window) != FALSE;
    f.enabled = ::IsWindowEnabled(c.window) != FALSE;
    out.push_back(f);
  }
  return out;
}

void MainWindow::focusFirstControl() noexcept {
  const int first = initialFocus(focusCandidates());
  if (first >= 0) ::SetFocus(controls_[static_cast<std::size_t>(first)].window);
}

void MainWindow::moveFocus(bool backwards) noexcept {
  const int next = nextInTabOrder(focusCandidates(), controlIndexOf(::GetFocus()), backwards);
  if (next >= 0) ::SetFocus(controls_[static_cast<std::size_t>(next)].window);
}

bool MainWindow::applyKeyRules(const MSG& msg) noexcept {
  if (msg.hwnd != window_ && !::IsChild(window_, msg.hwnd)) return false;
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  switch (decideKey(msg.message, static_cast<std::uint32_t>(msg.wParam), shift, controlIndexOf(::GetFocus()) >= 0)) {
    case KeyAction::Dispatch: return false;
    case KeyAction::Consume: return true;
    case KeyAction::Close: ::SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0); return true;
    case KeyAction::FocusNext: moveFocus(false); return true;
    case KeyAction::FocusPrevious: moveFocus(true); return true;
  }
  return false;
}

}  // namespace shell::win32
