#include "site_data.h"

#include <glib/gstdio.h>

#include "downloads.h"

namespace browser::gtk {
namespace {

constexpr char kFolderName[] = "pinefort";
constexpr char kCookieFile[] = "cookies.sqlite";

WebKitWebContext* g_context = nullptr;  // main thread only

WebKitWebContext* makeContext() {
  g_autofree gchar* dataFolder = g_build_filename(g_get_user_data_dir(), kFolderName, nullptr);
  g_autofree gchar* cacheFolder = g_build_filename(g_get_user_cache_dir(), kFolderName, nullptr);
  // The player's data is theirs alone. A folder that cannot be made leaves
  // the engine to report its own failures; the game still runs.
  (void)g_mkdir_with_parents(dataFolder, 0700);
  g_autoptr(WebKitWebsiteDataManager) manager =
      webkit_website_data_manager_new("base-data-directory", dataFolder, "base-cache-directory", cacheFolder, nullptr);
  g_autofree gchar* cookies = g_build_filename(dataFolder, kCookieFile, nullptr);
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager), cookies,
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  askBeforeDownloads(context);
  return context;
}

}  // namespace

WebKitWebContext* gameWebContext() {
  if (!g_context) g_context = makeContext();
  return g_context;
}

void releaseGameWebContext() { g_clear_object(&g_context); }

}  // namespace browser::gtk
