// The non-client behaviour of a skinned top-level window: its geometry, its
// painting in every state, hit-testing, caption-button hover and press, and
// the system menu.
#include <windows.h>
#include <windowsx.h>

#include "base/win32/unique_handle.h"
#include "close_command.h"
#include "frame_painter.h"
#include "handlers.h"
#include "paint_lock.h"
#include "runtime.h"
#include "window_subclass.h"

namespace skinkit::win32 {
namespace {

using frame::CaptionButton;
using frame::HitArea;

// Undocumented messages with which Windows repaints a themed caption.
constexpr UINT kNcUahDrawCaption = 0x00AE;
constexpr UINT kNcUahDrawFrame = 0x00AF;

LRESULT callDefault(WindowState& s, UINT m, WPARAM w, LPARAM l) { return callOriginal(s, m, w, l); }

// The layout counts from the window's top-left corner, not the client area's: with the window at
// (100, 50), screen point (130, 60) becomes (30, 10).
POINT toWindowPoint(HWND h, POINT screen) {
  RECT r{};
  ::GetWindowRect(h, &r);
  return {screen.x - r.left, screen.y - r.top};
}

// The geometry is worked out afresh from the window's present size and style, so hit-testing uses
// the same layout that painting does.
HitArea hitAt(HWND h, POINT screen) {
  const FrameGeometry g = frameGeometry(h);
  const POINT p = toWindowPoint(h, screen);
  return frame::hitTest(g.layout, g.metrics, g.style, p.x, p.y);
}

LRESULT toHitCode(HitArea a) {
  switch (a) {
    case HitArea::Nowhere: return HTNOWHERE;
    case HitArea::Client: return HTCLIENT;
    case HitArea::Caption: return HTCAPTION;
    case HitArea::SystemMenu: return HTSYSMENU;
    case HitArea::Minimise: return HTMINBUTTON;
    case HitArea::Maximise: return HTMAXBUTTON;
    case HitArea::Close: return HTCLOSE;
    case HitArea::Border: return HTBORDER;
    case HitArea::Left: return HTLEFT;
    case HitArea::Right: return HTRIGHT;
    case HitArea::Top: return HTTOP;
    case HitArea::Bottom: return HTBOTTOM;
    case HitArea::TopLeft: return HTTOPLEFT;
    case HitArea::TopRight: return HTTOPRIGHT;
    case HitArea::BottomLeft: return HTBOTTOMLEFT;
    case HitArea::BottomRight: return HTBOTTOMRIGHT;
  }
  return HTNOWHERE;
}

// Count means "no button" here and in s.frame.hot and s.frame.pressed.
CaptionButton buttonForHitCode(WPARAM code) {
  switch (code) {
    case HTMINBUTTON: return CaptionButton::Minimise;
    case HTMAXBUTTON: return CaptionButton::Maximise;
    case HTCLOSE: return CaptionButton::Close;
    default: return CaptionButton::Count;
  }
}

// The empty rectangle for Count makes repaintFrameArea() return at once, so callers need not test
// for "no button" themselves.
frame::Rect buttonRect(HWND h, CaptionButton b) {
  if (b == CaptionButton::Count) return {};
  return frameGeometry(h).layout.button(b);
}

bool buttonUsable(HWND h, CaptionButton b) {
  if (b == CaptionButton::Count || !::IsWindowEnabled(h)) return false;
  return b != CaptionButton::Close || closeCommandEnabled(h);
}

// The default case serves Close. Count must not get here; the one caller runs only while a button
// is pressed.
WPARAM commandFor(HWND h, CaptionButton b) {
  switch (b) {
    case CaptionButton::Minimise: return SC_MINIMIZE;
    case CaptionButton::Maximise: return ::IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE;
    default: return SC_CLOSE;
  }
}

// --- geometry and painting -------------------------------------------------

LRESULT onNcCalcSize(WindowState& s, WPARAM w, LPARAM l) {
  // Both forms of the message start with the window rectangle and expect the client rectangle in
  // its place. With a window left edge of 100 and a layout client.left of 8, the client starts at
  // 108.
  RECT* r = w ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : reinterpret_cast<RECT*>(l);
  const FrameGeometry g = frameGeometry(s.hwnd, *r);
  const RECT window = *r;
  *r = {window.left + g.layout.client.left, window.top + g.layout.client.top, window.left + g.layout.client.right,
        window.top + g.layout.client.bottom};
  return 0;
}

LRESULT onNcPaint(WindowState& s, WPARAM w) {
  if (!::IsWindowVisible(s.hwnd)) return 0;
  base::WindowDc dc(s.hwnd, ::GetWindowDC(s.hwnd));
  if (!dc) return 0;
  const FrameGeometry g = frameGeometry(s.hwnd);
  ::ExcludeClipRect(dc.get(), g.layout.client.left, g.layout.client.top, g.layout.client.right, g.layout.client.bottom);
  // The value 1 asks for the whole frame; only larger values are region handles.
  if (w > 1) {
    // An update region in screen coordinates: paint only inside it.
    base::UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    RECT r{};
    ::GetWindowRect(s.hwnd, &r);
    // The shift to window coordinates is made on a copy, because the region in w belongs to the
    // sender of the message. If the copy fails, the whole frame is painted.
    if (region && ::CombineRgn(region.get(), reinterpret_cast<HRGN>(w), nullptr, RGN_COPY) != ERROR) {
      ::OffsetRgn(region.get(), -r.left, -r.top);
      ::ExtSelectClipRgn(dc.get(), region.get(), RGN_AND);
    }
  }
  paintFrame(s, dc.get());
  return 0;
}

LRESULT onNcActivate(WindowState& s, WPARAM w) {
  s.frame.active = LOWORD(w) != 0;
  // lParam -1: the default procedure updates its state without painting.
  callDefault(s, WM_NCACTIVATE, w, -1);
  repaintFrame(s);
  // On deactivation, FALSE would stop the change of active window.
  return TRUE;
}

LRESULT onCaptionChange(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  LRESULT r;
  {
    // The default procedure draws a classic caption for both messages, so it runs under the lock.
    // The scope must end before repaintFrame() draws the new caption.
    PaintLock lock(s);
    r = callDefault(s, m, w, l);
  }
  if (m == WM_SETICON) {
    // A new icon may reuse the old one's handle value: render again.
    s.frame.iconValid = false;
    // WM_SETTEXT needs no such step: the title is part of the caption's key, so a new text alone
    // makes the cached caption out of date.
    s.frame.captionValid = false;
  }
  repaintFrame(s);
  return r;
}

// The default procedure goes first, so that the repaint sees the new state and covers any classic
// caption drawn on the way.
LRESULT repaintAfterDefault(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  const LRESULT r = callDefault(s, m, w, l);
  repaintFrame(s);
  return r;
}

LRESULT onPrint(WindowState& s, WPARAM w, LPARAM l) {
  HDC dc = reinterpret_cast<HDC>(w);
  if ((l & PRF_CHECKVISIBLE) && !::IsWindowVisible(s.hwnd)) return 0;
  if (!(l & PRF_NONCLIENT)) return callDefault(s, WM_PRINT, w, l);
  paintFrame(s, dc);
  const FrameGeometry g = frameGeometry(s.hwnd);
  // The frame is done, so PRF_NONCLIENT is taken out, or the default procedure would print a
  // classic one over it. What remains is printed from the DC's origin, which therefore moves to
  // the client corner and is put back for the caller.
  POINT old{};
  ::OffsetViewportOrgEx(dc, g.layout.client.left, g.layout.client.top, &old);
  const LRESULT r = callDefault(s, WM_PRINT, w, l & ~PRF_NONCLIENT);
  ::SetViewportOrgEx(dc, old.x, old.y, nullptr);
  return r;
}

// --- hit-testing, hover, press ---------------------------------------------

LRESULT onNcHitTest(WindowState& s, LPARAM l) { return toHitCode(hitAt(s.hwnd, {GET_X_LPARAM(l), GET_Y_LPARAM(l)})); }

// The new value is stored before the repaints, because they render from s.frame.hot. Going from
// Minimise to Close, the first repaint renders the caption once with Close hot and copies the
// Minimise area; the second finds the cache up to date and only copies the Close area.
void setHot(WindowState& s, CaptionButton hot) {
  if (s.frame.hot == hot) return;
  const CaptionButton old = s.frame.hot;
  s.frame.hot = hot;
  repaintFrameArea(s, buttonRect(s.hwnd, old));
  repaintFrameArea(s, buttonRect(s.hwnd, hot));
}

LRESULT onNcMouseMove(WindowState& s, WPARAM w) {
  // A tracking request ends with its leave message, so onNcMouseLeave() clears the flag and the
  // next move asks again. A refused request leaves the flag false and is retried on the next move.
  if (!s.frame.trackingLeave) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, s.hwnd, 0};
    s.frame.trackingLeave = ::TrackMouseEvent(&track) != FALSE;
  }
  const CaptionButton b = buttonForHitCode(w);
  setHot(s, buttonUsable(s.hwnd, b) ? b : CaptionButton::Count);
  return 0;
}

LRESULT onNcMouseLeave(WindowState& s) {
  s.frame.trackingLeave = false;
  setHot(s, CaptionButton::Count);
  return 0;
}

void showSystemMenu(WindowState& s, POINT at);

LRESULT onNcLButtonDown(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  if (w == HTSYSMENU) {
    const FrameGeometry g = frameGeometry(s.hwnd);
    RECT r{};
    ::GetWindowRect(s.hwnd, &r);
    // The menu opens under the caption, in line with the icon: a window at (100, 50) with
    // icon.left 6 and caption.bottom 28 gives (106, 78).
    showSystemMenu(s, {r.left + g.layout.icon.left, r.top + g.layout.caption.bottom});
    return 0;
  }
  const CaptionButton b = buttonForHitCode(w);
  // Caption and border presses keep the system's own moving and sizing.
  if (b == CaptionButton::Count) return callDefault(s, m, w, l);
  // The default procedure would run its own loop and draw classic buttons.
  if (!buttonUsable(s.hwnd, b)) return 0;
  // The press is recorded before the repaint, which draws from it. From here until pressed is
  // Count again, WM_MOUSEMOVE and WM_LBUTTONUP belong to the button and do not reach the client
  // area's code.
  s.frame.pressed = b;
  s.frame.pressedInside = true;
  ::SetCapture(s.hwnd);
  repaintFrameArea(s, buttonRect(s.hwnd, b));
  return 0;
}

// Captured mouse messages carry client coordinates, which are negative over the caption. With the
// client area starting at screen y 78, a y of -20 is screen y 58, so the signed macros and the
// conversion are both needed before hitAt().
bool pointerOverPressed(WindowState& s, LPARAM l) {
  POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  ::ClientToScreen(s.hwnd, &p);
  return frame::buttonOf(hitAt(s.hwnd, p)) == s.frame.pressed;
}

LRESULT onCaptureMouseMove(WindowState& s, LPARAM l) {
  const bool inside = pointerOverPressed(s, l);
  // Repaints only when the pointer crosses the button's edge, not on each move.
  if (inside != s.frame.pressedInside) {
    s.frame.pressedInside = inside;
    repaintFrameArea(s, buttonRect(s.hwnd, s.frame.pressed));
  }
  return 0;
}

LRESULT onCaptureButtonUp(WindowState& s, LPARAM l) {
  const CaptionButton b = s.frame.pressed;
  // Tested while s.frame.pressed still names the button, since pointerOverPressed() compares
  // against it. The field is then cleared before ReleaseCapture(), which sends WM_CAPTURECHANGED
  // at once; onCaptureChanged() finds Count and does not handle the same press twice.
  const bool inside = pointerOverPressed(s, l);
  s.frame.pressed = CaptionButton::Count;
  s.frame.pressedInside = false;
  ::ReleaseCapture();
  repaintFrameArea(s, buttonRect(s.hwnd, b));
  // Posted: closing destroys the window, and with it this state.
  if (inside) ::PostMessageW(s.hwnd, WM_SYSCOMMAND, commandFor(s.hwnd, b), 0);
  return 0;
}

// A press still recorded here lost the capture before the button came up, for instance to another
// window. It is cancelled: the button is redrawn as released and no command is posted.
LRESULT onCaptureChanged(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  if (s.frame.pressed != CaptionButton::Count) {
    const CaptionButton b = s.frame.pressed;
    s.frame.pressed = CaptionButton::Count;
    s.frame.pressedInside = false;
    repaintFrameArea(s, buttonRect(s.hwnd, b));
  }
  return callDefault(s, m, w, l);
}

// The low word of l is the hit code. Sizing edges and the client area go on to the default
// procedure, which knows the sizing arrows and the class cursor.
LRESULT onSetCursor(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  switch (LOWORD(l)) {
    case HTCAPTION:
    case HTSYSMENU:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTBORDER: ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); return TRUE;
    default: return callDefault(s, m, w, l);
  }
}

// --- the system menu -------------------------------------------------------

void setItem(HMENU menu, UINT command, bool enabled) {
  ::EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// The states the default procedure would give the items before showing them.
void prepareSystemMenu(WindowState& s, HMENU menu) {
  PaintLock lock(s);  // EnableMenuItem on the system menu repaints the caption
  const LONG style = ::GetWindowLongW(s.hwnd, GWL_STYLE);
  const bool maximised = (style & WS_MAXIMIZE) != 0, minimised = (style & WS_MINIMIZE) != 0;
  // A maximised window with both boxes gets Restore, Minimise and no Move, Size or Maximise.
  // SC_CLOSE is left as it is, because closeCommandEnabled() reads its state as the program's own
  // choice.
  setItem(menu, SC_RESTORE, maximised || minimised);
  setItem(menu, SC_MOVE, !maximised);
  setItem(menu, SC_SIZE, (style & WS_THICKFRAME) && !maximised && !minimised);
  setItem(menu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimised);
  setItem(menu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximised);
}

void showSystemMenu(WindowState& s, POINT at) {
  HMENU menu = ::GetSystemMenu(s.hwnd, FALSE);
  if (!menu) return;
  prepareSystemMenu(s, menu);
  repaintFrame(s);
  // TPM_RETURNCMD makes the call return the chosen command instead of sending it, and 0 when the
  // menu is dismissed, so nothing is posted then. The menu runs its own message loop, so the
  // window's state may have changed by the time it returns.
  const UINT command = static_cast<UINT>(
      ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTBUTTON | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                       at.y, 0, s.hwnd, nullptr));
  repaintFrame(s);
  if (command) ::PostMessageW(s.hwnd, WM_SYSCOMMAND, command, 0);
}

LRESULT onSysCommand(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  // The system uses the low four bits for itself: 0xF012, sent when a caption is dragged, becomes
  // 0xF010, SC_MOVE.
  const WPARAM command = w & 0xFFF0;
  // For SC_KEYMENU, l holds the key pressed with Alt, so this is Alt+Space.
  if (command == SC_KEYMENU && l == ' ') {
    const FrameGeometry g = frameGeometry(s.hwnd);
    RECT r{};
    ::GetWindowRect(s.hwnd, &r);
    showSystemMenu(s, {r.left + g.layout.client.left, r.top + g.layout.caption.bottom});
    return 0;
  }
  // Alt alone would highlight a classic system-menu button: there is no menu bar.
  if (command == SC_KEYMENU && l == 0) return 0;
  if (command == SC_MOUSEMENU) {
    showSystemMenu(s, {GET_X_LPARAM(l), GET_Y_LPARAM(l)});
    return 0;
  }
  return callDefault(s, m, w, l);
}

LRESULT onContextMenu(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  const HitArea a = hitAt(s.hwnd, p);
  // A child's unhandled message is passed up to its parent with the child's handle still in w;
  // only a click on this window's own caption or icon opens the menu.
  if (reinterpret_cast<HWND>(w) != s.hwnd || (a != HitArea::Caption && a != HitArea::SystemMenu))
    return callDefault(s, m, w, l);
  showSystemMenu(s, p);
  return 0;
}

LRESULT onWindowPosChanged(WindowState& s, UINT m, WPARAM w, LPARAM l) {
  const LRESULT r = callDefault(s, m, w, l);
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(l);
  // The region depends on the size and not on the position, so a plain move leaves it alone.
  if (!(pos->flags & SWP_NOSIZE)) updateFrameRegion(s);
  return r;
}

bool capturing(const WindowState& s) { return s.frame.pressed != CaptionButton::Count; }

// The pointer in the client area has left the caption, whether or not the
// leave notification has come yet (Wine sends it from a timer).
bool onClientMouseMove(WindowState& s) {
  setHot(s, CaptionButton::Count);
  return false;
}

}  // namespace

bool handleFrameMessage(WindowState& s, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
  // Recorded ahead of the test below, so that a minimised window, whose frame is not drawn, still
  // has the right state when it is restored.
  if (m == WM_NCACTIVATE) s.frame.active = LOWORD(w) != 0;
  // WM_WINDOWPOSCHANGED passes even where the frame does not apply: updateFrameRegion() must then
  // take the rounded region off, as when the window is minimised.
  if (!frameApplies(s.hwnd) && m != WM_WINDOWPOSCHANGED) return false;
  switch (m) {
    case WM_NCCALCSIZE: result = onNcCalcSize(s, w, l); return true;
    case WM_NCPAINT: result = onNcPaint(s, w); return true;
    case WM_NCACTIVATE: result = onNcActivate(s, w); return true;
    case WM_SETTEXT:
    case WM_SETICON: result = onCaptionChange(s, m, w, l); return true;
    case WM_PRINT: result = onPrint(s, w, l); return true;
    case WM_NCHITTEST: result = onNcHitTest(s, l); return true;
    case WM_NCMOUSEMOVE: result = onNcMouseMove(s, w); return true;
    case WM_NCMOUSELEAVE: result = onNcMouseLeave(s); return true;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: result = onNcLButtonDown(s, m, w, l); return true;
    case WM_MOUSEMOVE:
      // Without a press this clears the hover and returns false, so the client area still receives
      // the move.
      if (!capturing(s)) return onClientMouseMove(s);
      result = onCaptureMouseMove(s, l);
      return true;
    case WM_LBUTTONUP:
      if (!capturing(s)) return false;
      result = onCaptureButtonUp(s, l);
      return true;
    case WM_CAPTURECHANGED: result = onCaptureChanged(s, m, w, l); return true;
    case WM_SETCURSOR: result = onSetCursor(s, m, w, l); return true;
    case WM_SYSCOMMAND: result = onSysCommand(s, m, w, l); return true;
    case WM_CONTEXTMENU: result = onContextMenu(s, m, w, l); return true;
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_EXITMENULOOP:
    case WM_ENABLE: result = repaintAfterDefault(s, m, w, l); return true;
    case WM_WINDOWPOSCHANGED: result = onWindowPosChanged(s, m, w, l); return true;
    case kNcUahDrawCaption:
    // Answered without the default procedure, which would draw the themed caption over the skin's.
    case kNcUahDrawFrame: result = 0; return true;
    default: return false;
  }
}

// The window may have been activated before it was skinned, with no WM_NCACTIVATE seen here, so
// the state is asked for once. Later changes come through handleFrameMessage().
void onFrameAdopted(WindowState& s) {
  HWND active = ::GetActiveWindow();
  s.frame.active = active == s.hwnd;
  s.frame.captionValid = false;
}

void updateFrameRegion(WindowState& s) {
  SkinGdi* gdi = runtime().gdi();
  if (!gdi) return;
  const int radius = frame::scaleToDpi(gdi->skin().metrics.cornerRadius, windowDpi(s.hwnd));
  RECT r{};
  ::GetWindowRect(s.hwnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Square corners, a frame that does not apply and a maximised window all do without a region, so
  // one set earlier is removed.
  if (radius <= 0 || !frameApplies(s.hwnd) || ::IsZoomed(s.hwnd)) {
    clearFrameRegion(s);
    return;
  }
  if (s.frame.regionSet && s.frame.regionWidth == w && s.frame.regionHeight == h && s.frame.regionRadius == radius)
    return;
  // Recorded first: setting the region moves the window again, and that
  // nested WM_WINDOWPOSCHANGED must find the region up to date.
  s.frame.regionSet = true;
  s.frame.regionWidth = w;
  s.frame.regionHeight = h;
  s.frame.regionRadius = radius;
  // The region leaves out its right and bottom edges, hence the + 1, and takes corner diameters,
  // hence 2 * radius. A 300 x 200 window with radius 8 asks for (0, 0, 301, 201, 16, 16).
  HRGN region = ::CreateRoundRectRgn(0, 0, w + 1, h + 1, 2 * radius, 2 * radius);
  // The system owns the region once it is set.
  if (!region || !::SetWindowRgn(s.hwnd, region, TRUE)) {
    if (region) ::DeleteObject(region);
    s.frame.regionSet = false;
  }
}

void clearFrameRegion(WindowState& s) {
  // A region that the program set itself is not touched. The flag drops before the call because
  // SetWindowRgn() can lead back here through WM_WINDOWPOSCHANGED.
  if (!s.frame.regionSet) return;
  s.frame.regionSet = false;
  ::SetWindowRgn(s.hwnd, nullptr, TRUE);
}

}  // namespace skinkit::win32
