// With the desktop compositor on, the frame that GDI paints is only shown
// when the window's non-client rendering policy says so. dwmapi.dll is
// optional (older systems, Wine's stub): looked up at run time.
#pragma once

#include <windows.h>

namespace skinkit::win32 {

// true: the compositor shows the kit's frame; false: back to the window style.
void useOwnFrameRendering(HWND window, bool own);

}  // namespace skinkit::win32
