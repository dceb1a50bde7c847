// Whether a window's close command can be used: the rule that both the
// painted close button and its hover and click handling follow.
#pragma once

#include <windows.h>

namespace skinkit::win32 {

// False for a class with CS_NOCLOSE or a greyed or disabled SC_CLOSE in the
// system menu; true when the window has no system menu or no such item.
bool closeCommandEnabled(HWND window);

}  // namespace skinkit::win32
