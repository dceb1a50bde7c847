#include "browser/gtk/first_paint_guard.h"

#include <glib/gstdio.h>
#include <jsc/jsc.h>

#include <string>

#include "browser/gtk/rendering_setup.h"
#include "browser/rendering_memory.h"

namespace browser::gtk {
namespace {

constexpr char kWorld[] = "pinefort-first-paint";
constexpr char kGuardKey[] = "pinefort-first-paint-guard";

// Resolves on the second animation frame, which runs once the first has been
// painted. A one-shot call: nothing stays registered in the page's process.
constexpr char kTwoFrames[] =
    "return new Promise(function (done) {"
    " requestAnimationFrame(function () { requestAnimationFrame(done); }); });";

struct Guard {
  gulong loadHandler = 0;
  bool painted = false;
  bool retried = false;
};

Guard* guardOf(WebKitWebView* view) { return static_cast<Guard*>(g_object_get_data(G_OBJECT(view), kGuardKey)); }

void freeGuard(gpointer data) { delete static_cast<Guard*>(data); }

// The call holds the view until it ends, successful or not (a web process
// that dies ends it with an error).
void onTwoFrames(GObject* source, GAsyncResult* result, gpointer) {
  WebKitWebView* view = WEBKIT_WEB_VIEW(source);
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value = webkit_web_view_call_async_javascript_function_finish(view, result, &error);
  if (error) return;
  Guard* guard = guardOf(view);
  if (!guard || guard->painted) return;
  guard->painted = true;
  g_signal_handler_disconnect(view, guard->loadHandler);
}

// Each page that starts until one has painted is asked for its two frames.
void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  webkit_web_view_call_async_javascript_function(view, kTwoFrames, -1, nullptr, kWorld, nullptr, nullptr, onTwoFrames,
                                                 nullptr);
}

// Written whole to a temporary file and renamed over the old one, so a start
// never reads half a file.
void rememberCompositingFailed() {
  const std::string path = renderingMemoryPath();
  g_autofree gchar* folder = g_path_get_dirname(path.c_str());
  g_mkdir_with_parents(folder, 0700);
  RenderingMemory memory;
  memory.engineVersion = engineVersion();
  const std::string text = formatRenderingMemory(memory);
  g_autoptr(GError) error = nullptr;
  if (!g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), &error))
    g_printerr("pinefort: cannot remember the drawing choice in %s: %s\n", path.c_str(), error->message);
}

}  // namespace

void guardFirstPaint(WebKitWebView* view) {
  auto* guard = new Guard;
  guard->loadHandler = g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), nullptr);
  g_object_set_data_full(G_OBJECT(view), kGuardKey, guard, freeGuard);
}

bool retryWithoutCompositing(WebKitWebView* view, WebKitWebProcessTerminationReason reason) {
  Guard* guard = guardOf(view);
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
