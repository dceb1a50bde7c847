// Client backgrounds of skinned windows and dialogs, and the colours of the
// static text and check boxes on them.
#include <windows.h>

#include <commctrl.h>

#include "skinkit/win/handlers.h"
#include "skinkit/win/runtime.h"

namespace skinkit::win {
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
bool erasesBackground(const WindowState& s) {
  return s.dialog || ::GetClassLongPtrW(s.hwnd, GCLP_HBRBACKGROUND) != 0;
}

LRESULT onEraseBackground(WindowState& s, WPARAM w) {
  SkinGdi* gdi = runtime().gdi();
  RECT r{};
  ::GetClientRect(s.hwnd, &r);
  ::FillRect(reinterpret_cast<HDC>(w), &r, gdi->clientBrush());
  return 1;
}

bool onControlColour(WindowState& s, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
  result = ::DefSubclassProc(s.hwnd, m, w, l);
  if (!isDefaultBrush(result)) return true;
  SkinGdi* gdi = runtime().gdi();
  HDC dc = reinterpret_cast<HDC>(w);
  const bool disabled = !::IsWindowEnabled(reinterpret_cast<HWND>(l));
  ::SetTextColor(dc, toColorRef(gdi->colour(disabled ? Paint::ButtonTextDisabled : Paint::Text)));
  ::SetBkColor(dc, toColorRef(gdi->colour(Paint::ClientBackground)));
  result = reinterpret_cast<LRESULT>(gdi->clientBrush());
  return true;
}

}  // namespace

bool handleContainerMessage(WindowState& s, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
  if (!runtime().gdi()) return false;
  switch (m) {
    case WM_ERASEBKGND: if (!erasesBackground(s)) return false; result = onEraseBackground(s, w); return true;
    case WM_CTLCOLORDLG: case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN:
      return onControlColour(s, m, w, l, result);
    default: return false;
  }
}

}  // namespace skinkit::win
