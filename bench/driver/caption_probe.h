// The colour of one pixel in the middle of a window's caption, read through
// the window's own DC, so that what the skin paints there can be told from
// what the system would paint.
#pragma once

#include <windows.h>

namespace bench {

// CLR_INVALID when the window is gone or the pixel cannot be read.
COLORREF captionPixel(HWND window);

}  // namespace bench
