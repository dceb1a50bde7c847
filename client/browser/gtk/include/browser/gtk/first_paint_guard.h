// Never a black page: a page whose web process dies before it has painted
// once (as a failing GL or DMABUF path does) is loaded once more without GL
// compositing, and the choice is remembered for later starts.
#pragma once

#include <webkit2/webkit2.h>

namespace browser::gtk {

// Watches the view's first paint: two animation frames after a page is
// committed, asked for by a one-shot call in a script world of its own,
// invisible to the page.
void guardFirstPaint(WebKitWebView* view);

// For the view's web-process-terminated handler, which calls it first: when
// the web process crashed before the first paint while WebKit composited, and
// this has not been tried yet, turns compositing off for the view, remembers
// that, loads the page again and returns true. Otherwise changes nothing and
// returns false, and the death is the handler's to show.
bool retryWithoutCompositing(WebKitWebView* view, WebKitWebProcessTerminationReason reason);

}  // namespace browser::gtk
