// Push buttons drawn wholly by the kit. The button's own procedure keeps its
// state and behaviour; where it would paint outside WM_PAINT, it runs under a
// paint lock and the kit repaints when the look has changed.
#include <windows.h>

#include "base/win32/unique_handle.h"
#include "button_painter.h"
#include "handlers.h"
#include "paint_lock.h"
#include "runtime.h"
#include "window_subclass.h"

namespace skinkit::win32 {
namespace {

LRESULT callDefault(WindowState& s, UINT m, WPARAM w, LPARAM l) { return callOriginal(s, m, w, l); }

void repaintNow(WindowState& s) {
  if (s.gone() || !::IsWindowVisible(s.hwnd)) return;
  base::WindowDc dc(s.hwnd, ::GetDC(s.hwnd));
  if (dc) paintButton(s, dc.get());
  ::ValidateRect(s.hwnd, nullptr);
}

LRESULT onPaint(WindowState& s) {
  base::PaintDc dc(s.hwnd);
  if (dc.get()) paintButton(s, dc.get());
  return 0;
}

// A button without a border has nothing outside its client area, yet the
// default procedure would still fetch a window DC to paint nothing (a
// server round trip under Wine on every frame repaint of its parent).
bool hasNonClientArea(HWND h) {
  RECT window{}, client{};
  ::GetWindowRect(h, &window);
  ::GetClientRect(h, &client);
  return client.right != window.right - window.left || client.bottom != window.bottom - window.top;
}

LRESULT onNcPaint(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  return hasNonClientArea(s.hwnd) ? callDefault(s, m, w, l) : 0;
}

LRESULT onPrintClient(WindowState& s, WPARAM w) {
  paintButton(s, reinterpret_cast<HDC>(w));
  return 0;
}

// Messages on which the button's procedure paints at once, and nothing else
// that could start a modal loop: run them locked, then repaint.
LRESULT lockedThenRepaint(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  LRESULT r;
  {
    PaintLock lock(s);
    r = callDefault(s, m, w, l);
  }
  s.button.cacheValid = false;
  // A new font may come in the handle of a deleted one: draw afresh.
  s.button.pictureValid = false;
  if (!s.gone()) repaintNow(s);
  return r;
}

// Input the button reacts to (it may notify its parent, which may open a
// dialog): not locked; the nested state changes arrive locked on their own.
LRESULT repaintIfChanged(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  const ButtonLook before = buttonLook(s);
  const LRESULT r = callDefault(s, m, w, l);
  s.button.cacheValid = false;
  if (!s.gone() && !(buttonLook(s) == before)) repaintNow(s);
  return r;
}

LRESULT onMouseMove(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  const bool wasHot = s.button.hot;
  if (!wasHot) {
    // Entering: ask for the leave notification (again: capture may have ended an earlier request).
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, s.hwnd, 0};
    ::TrackMouseEvent(&track);
    s.button.hot = true;
    runtime().setHotButton(s.hwnd);
  }
  const LRESULT r = repaintIfChanged(s, m, w, l);
  if (!wasHot) repaintNow(s);
  return r;
}

LRESULT onMouseLeave(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  const LRESULT r = callDefault(s, m, w, l);
  clearButtonHot(s);
  return r;
}

}  // namespace

void clearButtonHot(WindowState& s) {
  if (!s.button.hot) return;
  s.button.hot = false;
  repaintNow(s);
}

bool handleButtonMessage(WindowState& s, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
  if (!runtime().gdi() || !isSkinnedPushButton(s.hwnd)) return false;
  switch (m) {
    case WM_PAINT: result = onPaint(s); return true;
    case WM_NCPAINT: result = onNcPaint(s, m, w, l); return true;
    case WM_PRINTCLIENT: result = onPrintClient(s, w); return true;
    case WM_ERASEBKGND: result = 1; return true;
    case WM_MOUSEMOVE: result = onMouseMove(s, m, w, l); return true;
    case WM_MOUSELEAVE: result = onMouseLeave(s, m, w, l); return true;
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case WM_UPDATEUISTATE:
    case WM_SETFONT: result = lockedThenRepaint(s, m, w, l); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED:
    case WM_CHANGEUISTATE: result = repaintIfChanged(s, m, w, l); return true;
    default: return false;
  }
}

}  // namespace skinkit::win32
