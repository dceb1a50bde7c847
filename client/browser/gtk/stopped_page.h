// When the game page's web process crashes or is killed, the pane shows our
// own page saying that the game page stopped and that 刷新 brings it back,
// in place of the last frame the dead process left on screen.
#pragma once

#include <webkit2/webkit2.h>

namespace browser::gtk {

// The one place that decides what the pane does when its web process ends.
void onWebProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason);

// Connects onWebProcessEnded to the view's web-process-terminated signal.
void showStoppedPageIn(WebKitWebView* view);

}  // namespace browser::gtk
