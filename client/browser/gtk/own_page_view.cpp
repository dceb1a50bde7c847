#include "own_page_view.h"

#include <cstring>

#include "browser/gtk/browser_session.h"

namespace browser::gtk {
namespace {

// The address our pages carry, so that nothing of the failed site's origin applies to them.
constexpr char kOwnPageAddress[] = "about:blank";
constexpr char kShownMark[] = "pinefort-own-page";

OwnPageColours g_colours;  // main thread only

// Any load that commits after ours replaces it.
void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || std::strcmp(uri, kOwnPageAddress) != 0) g_object_set_data(G_OBJECT(view), kShownMark, nullptr);
}

}  // namespace

void setOwnPageColours(const OwnPageColours& colours) { g_colours = colours; }

const OwnPageColours& ownPageColours() { return g_colours; }

void showOwnPage(WebKitWebView* view, const std::string& html) {
  if (!g_object_get_data(G_OBJECT(view), "pinefort-own-page-watch")) {
    g_object_set_data(G_OBJECT(view), "pinefort-own-page-watch", GINT_TO_POINTER(1));
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), nullptr);
  }
  g_object_set_data(G_OBJECT(view), kShownMark, GINT_TO_POINTER(1));
  webkit_web_view_load_alternate_html(view, html.c_str(), kOwnPageAddress, nullptr);
}

bool showsOwnPage(WebKitWebView* view) { return g_object_get_data(G_OBJECT(view), kShownMark) != nullptr; }

}  // namespace browser::gtk
