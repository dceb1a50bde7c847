// A page's fullscreen request (the Fullscreen API, a video's fullscreen
// button) makes the element fill the view, as WebKit lays it out; the window
// keeps its place and size. Without these handlers WebKit fullscreens the
// top-level window, and the window manager moves it to the screen's corner.
#include <webkit2/webkit2.h>

#include "browser/gtk/page_ui.h"

namespace browser::gtk {
namespace {

gboolean leaveTheWindowAlone(WebKitWebView*, gpointer) { return TRUE; }

}  // namespace

void keepFullscreenInPane(WebKitWebView* view) {
  g_signal_connect(view, "enter-fullscreen", G_CALLBACK(leaveTheWindowAlone), nullptr);
  g_signal_connect(view, "leave-fullscreen", G_CALLBACK(leaveTheWindowAlone), nullptr);
}

}  // namespace browser::gtk
