#include "caption_probe.h"

namespace bench {

COLORREF captionPixel(HWND window) {
  RECT outer;
  if (!::GetWindowRect(window, &outer)) return CLR_INVALID;
  // Half-way along, half a system caption below the frame: inside both the
  // system's caption and the skinned one, which is taller.
  const int x = (outer.right - outer.left) / 2;
  const int y = ::GetSystemMetrics(SM_CYFIXEDFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
  HDC dc = ::GetWindowDC(window);
  if (!dc) return CLR_INVALID;
  const COLORREF colour = ::GetPixel(dc, x, y);
  ::ReleaseDC(window, dc);
  return colour;
}

}  // namespace bench
