#include "game_web_context.h"

#include <webkit2/webkit2.h>

namespace browser::gtk {

WebKitWebContext* gameWebContext() {
  static WebKitWebContext* context = [] {
    g_autofree gchar* data = g_build_filename(g_get_user_data_dir(), "pinefort", nullptr);
    g_autofree gchar* cache = g_build_filename(g_get_user_cache_dir(), "pinefort", nullptr);
    g_autoptr(WebKitWebsiteDataManager) manager = webkit_website_data_manager_new(
        "base-data-directory", data, "base-cache-directory", cache, nullptr);
    return webkit_web_context_new_with_website_data_manager(manager);
  }();
  return context;
}

}  // namespace browser::gtk
