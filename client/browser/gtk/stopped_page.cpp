#include "stopped_page.h"

#include "browser/gtk/first_paint_guard.h"
#include "own_page_view.h"

namespace browser::gtk {
namespace {

void onTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
  onWebProcessEnded(view, reason);
}

}  // namespace

void onWebProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason) {
  // Ended on our own request (a restart by 刷新): the new load is on its way.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  // A death before the first paint is the drawing path's, not the page's: one
  // more try without GL compositing comes first.
  if (retryWithoutCompositing(view, reason)) return;
  showOwnPage(view, stoppedPageHtml(ownPageColours()));
}

void showStoppedPageIn(WebKitWebView* view) {
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onTerminated), nullptr);
}

}  // namespace browser::gtk
