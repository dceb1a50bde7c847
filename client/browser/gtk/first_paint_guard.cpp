#include "browser/gtk/first_paint_guard.h"

#include <glib/gstdio.h>

#include <string>

#include "browser/gtk/rendering_setup.h"
#include "browser/rendering_memory.h"

namespace browser::gtk {
namespace {

constexpr char kWorld[] = "pinefort-first-paint";
constexpr char kMessage[] = "pinefortFirstPaint";
constexpr char kGuardKey[] = "pinefort-first-paint-guard";

// The second animation frame runs once the first has been painted.
constexpr char kScript[] =
    "requestAnimationFrame(function () { requestAnimationFrame(function () {"
    " window.webkit.messageHandlers.pinefortFirstPaint.postMessage(0); }); });";

struct Guard {
  WebKitUserContentManager* manager = nullptr;  // the view's, not owned
  WebKitUserScript* script = nullptr;           // owned until the first paint
  gulong handler = 0;
  bool painted = false;
  bool retried = false;
};

void stopWatching(Guard& guard) {
  if (!guard.script) return;
  webkit_user_content_manager_remove_script(guard.manager, guard.script);
  webkit_user_script_unref(guard.script);
  guard.script = nullptr;
  g_signal_handler_disconnect(guard.manager, guard.handler);
  webkit_user_content_manager_unregister_script_message_handler_in_world(guard.manager, kMessage, kWorld);
}

void freeGuard(gpointer data) {
  auto* guard = static_cast<Guard*>(data);
  stopWatching(*guard);
  delete guard;
}

void onPainted(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
  auto* guard = static_cast<Guard*>(data);
  guard->painted = true;
  stopWatching(*guard);
}

// Written whole to a temporary file and renamed over the old one, so a start
// never reads half a file.
void rememberCompositingFailed() {
  const std::string path = renderingMemoryPath();
  gchar* folder = g_path_get_dirname(path.c_str());
  g_mkdir_with_parents(folder, 0700);
  g_free(folder);
  RenderingMemory memory;
  memory.engineVersion = engineVersion();
  const std::string text = formatRenderingMemory(memory);
  GError* error = nullptr;
  if (!g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), &error)) {
    g_printerr("pinefort: cannot remember the drawing choice in %s: %s\n", path.c_str(), error->message);
    g_error_free(error);
  }
}

}  // namespace

void guardFirstPaint(WebKitWebView* view) {
  auto* guard = new Guard;
  guard->manager = webkit_web_view_get_user_content_manager(view);
  guard->script = webkit_user_script_new_for_world(kScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr,
                                                   nullptr);
  webkit_user_content_manager_add_script(guard->manager, guard->script);
  guard->handler = g_signal_connect(guard->manager, (std::string("script-message-received::") + kMessage).c_str(),
                                    G_CALLBACK(onPainted), guard);
  webkit_user_content_manager_register_script_message_handler_in_world(guard->manager, kMessage, kWorld);
  g_object_set_data_full(G_OBJECT(view), kGuardKey, guard, freeGuard);
}

bool retryWithoutCompositing(WebKitWebView* view, WebKitWebProcessTerminationReason reason) {
  auto* guard = static_cast<Guard*>(g_object_get_data(G_OBJECT(view), kGuardKey));
  if (!guard || guard->painted || guard->retried || reason != WEBKIT_WEB_PROCESS_CRASHED) return false;
  const RenderingPlan& plan = renderingPlan();
  if (plan.compositingOff || plan.playerChoseCompositing) return false;
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  if (webkit_settings_get_hardware_acceleration_policy(settings) == WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER)
    return false;

  guard->retried = true;
  g_printerr("pinefort: the web process ended before the page was painted; drawing without GL compositing\n");
  // The environment variable only reaches web processes of a new start; a
  // running view switches through its settings.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  rememberCompositingFailed();
  const gchar* uri = webkit_web_view_get_uri(view);
  if (uri && *uri) {
    const std::string address = uri;
    webkit_web_view_load_uri(view, address.c_str());
  } else {
    webkit_web_view_reload(view);
  }
  return true;
}

}  // namespace browser::gtk
