// Keeps the default window procedure from painting the classic look while it
// handles a message (WM_SETTEXT, WM_SETICON, button state changes): the window
// is marked invisible for the length of the call, so the system's own drawing
// sees nothing to draw; the kit repaints afterwards. Nested locks count; never
// hold one across a modal loop.
#pragma once

#include <windows.h>

#include "window_state.h"

namespace skinkit::win32 {

class PaintLock {
 public:
  explicit PaintLock(WindowState& state) : state_(state) {
    if (state_.lockDepth++ > 0) return;
    const LONG style = ::GetWindowLongW(state_.hwnd, GWL_STYLE);
    if (style & WS_VISIBLE) {
      state_.lockCleared = true;
      ::SetWindowLongW(state_.hwnd, GWL_STYLE, style & ~WS_VISIBLE);
    }
  }
  ~PaintLock() {
    if (--state_.lockDepth > 0 || !state_.lockCleared) return;
    state_.lockCleared = false;
    ::SetWindowLongW(state_.hwnd, GWL_STYLE, ::GetWindowLongW(state_.hwnd, GWL_STYLE) | WS_VISIBLE);
  }
  PaintLock(const PaintLock&) = delete;
  PaintLock& operator=(const PaintLock&) = delete;

 private:
  WindowState& state_;
};

}  // namespace skinkit::win32
