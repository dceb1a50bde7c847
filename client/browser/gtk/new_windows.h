// Windows that pages open (target=_blank, window.open, the context menu's
// "Open Link in New Window"): ordinary resizable top-level windows with the
// desktop's decorations, the page's title and the program's icon, sharing
// the opener's session and web process so that window.opener and
// window.close() work. They keep the browser's keys; closing one never ends
// the program.
#pragma once

#include <webkit2/webkit2.h>

namespace browser::gtk {

// Lets the pages of `view` open windows.
void openNewWindowsFrom(WebKitWebView* view);

// Closes every such window (the main window has gone).
void closeNewWindows();

}  // namespace browser::gtk
