// Client backgrounds of skinned windows and dialogs, and the colours of the
// static text and check boxes on them.
#include <windows.h>

#include "frame_painter.h"
#include "handlers.h"
#include "runtime.h"
#include "window_subclass.h"

namespace skinkit::win32 {
namespace {

// A brush that only says "the system's default": the kit's colours replace
// it. A brush of the program's own choosing is left alone.
bool isDefaultBrush(LRESULT brush) {
  if (brush == 0) return true;
  for (int index : {COLOR_3DFACE, COLOR_WINDOW, COLOR_BTNFACE})
    if (reinterpret_cast<HBRUSH>(brush) == ::GetSysColorBrush(index)) return true;
  return reinterpret_cast<HGDIOBJ>(brush) == ::GetStockObject(WHITE_BRUSH);
}

// Windows whose class has no background brush paint all of it themselves.
bool erasesBackground(const WindowState& s) { return s.dialog || ::GetClassLongPtrW(s.hwnd, GCLP_HBRBACKGROUND) != 0; }

LRESULT onEraseBackground(WindowState& s, WPARAM w) {
  SkinGdi* gdi = runtime().gdi();
  RECT r{};
  ::GetClientRect(s.hwnd, &r);
  ::FillRect(reinterpret_cast<HDC>(w), &r, gdi->clientBrush());
  return 1;
}

bool onControlColour(WindowState& s, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
  result = callOriginal(s, m, w, l);
  if (!isDefaultBrush(result)) return true;
  SkinGdi* gdi = runtime().gdi();
  HDC dc = reinterpret_cast<HDC>(w);
  const bool disabled = !::IsWindowEnabled(reinterpret_cast<HWND>(l));
  ::SetTextColor(dc, toColorRef(gdi->colour(disabled ? Paint::ButtonTextDisabled : Paint::Text)));
  ::SetBkColor(dc, toColorRef(gdi->colour(Paint::ClientBackground)));
  result = reinterpret_cast<LRESULT>(gdi->clientBrush());
  return true;
}

// A dialog's window was sized from its template for the system's frame; give
// it the client size the template asks for inside the skin's frame, keeping
// its centre. Done before the dialog's own WM_INITDIALOG work, so boxes that
// lay themselves out (message boxes) do so in the final frame.
void fitDialogToFrame(WindowState& s) {
  if (!s.dialog || !(s.kinds & kFrame) || !frameApplies(s.hwnd)) return;
  RECT window{};
  ::GetWindowRect(s.hwnd, &window);
  const int width = window.right - window.left, height = window.bottom - window.top;
  RECT classic{0, 0, 0, 0};
  const LONG style = ::GetWindowLongW(s.hwnd, GWL_STYLE);
  if (!::AdjustWindowRectEx(&classic, static_cast<DWORD>(style), FALSE,
                            static_cast<DWORD>(::GetWindowLongW(s.hwnd, GWL_EXSTYLE))))
    return;
  const int clientWidth = width - (classic.right - classic.left);
  const int clientHeight = height - (classic.bottom - classic.top);
  const FrameGeometry g = frameGeometry(s.hwnd, window);
  const int newWidth = clientWidth + (width - g.layout.client.width());
  const int newHeight = clientHeight + (height - g.layout.client.height());
  if (newWidth == width && newHeight == height) return;
  ::SetWindowPos(s.hwnd, nullptr, window.left - (newWidth - width) / 2, window.top - (newHeight - height) / 2, newWidth,
                 newHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

LRESULT onInitDialog(WindowState& s, WPARAM w, LPARAM l) {
  fitDialogToFrame(s);
  return callOriginal(s, WM_INITDIALOG, w, l);
}

}  // namespace

bool handleContainerMessage(WindowState& s, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
  if (!runtime().gdi()) return false;
  switch (m) {
    case WM_ERASEBKGND:
      if (!erasesBackground(s)) return false;
      result = onEraseBackground(s, w);
      return true;
    case WM_INITDIALOG: result = onInitDialog(s, w, l); return true;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return onControlColour(s, m, w, l, result);
    default: return false;
  }
}

}  // namespace skinkit::win32
