// WebKit draws a page's dialogs as widgets inside the view: its own handlers
// of `script-dialog` and `authenticate` put them there and take them away
// when they are answered. The watch notes that a dialog was asked for, finds
// the widget WebKit added and follows it until it is destroyed.
#include <webkit2/webkit2.h>

#include <memory>

#include "browser/gtk/page_ui.h"

namespace browser::gtk {
namespace {

constexpr char kWatchKey[] = "pinefort-page-dialogs";

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using SignInRequest = std::unique_ptr<WebKitAuthenticationRequest, ObjectUnref>;

struct DialogWatch {
  bool asked = false;          // the page asked for a dialog that may still be up
  GtkWidget* shown = nullptr;  // WebKit's dialog widget, while it lives
  SignInRequest signIn;        // the request behind a sign-in dialog

  ~DialogWatch() { forgetShown(); }

  void forgetShown() {
    if (shown) g_signal_handlers_disconnect_by_data(shown, this);
    shown = nullptr;
  }
  void closed() {
    forgetShown();
    asked = false;
    signIn.reset();
  }
};

DialogWatch* watchOf(GtkWidget* view) {
  return view ? static_cast<DialogWatch*>(g_object_get_data(G_OBJECT(view), kWatchKey)) : nullptr;
}

// Both return FALSE: WebKit's own handler shows the dialog.
gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer data) {
  static_cast<DialogWatch*>(data)->asked = true;
  return FALSE;
}

gboolean onAuthenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer data) {
  auto* watch = static_cast<DialogWatch*>(data);
  watch->asked = true;
  watch->signIn.reset(WEBKIT_AUTHENTICATION_REQUEST(g_object_ref(request)));
  return FALSE;
}

void forgetWatch(gpointer data) { delete static_cast<DialogWatch*>(data); }

void onDialogDestroyed(GtkWidget*, gpointer data) { static_cast<DialogWatch*>(data)->closed(); }

void findVisibleChild(GtkWidget* child, gpointer found) {
  auto** first = static_cast<GtkWidget**>(found);
  if (!*first && gtk_widget_get_visible(child)) *first = child;
}

// Forgets which child had the focus last in every container of `root`, so
// that moving the focus into it starts from its first field again.
void forgetFocusPath(GtkWidget* root) {
  if (!GTK_IS_CONTAINER(root)) return;
  gtk_container_set_focus_child(GTK_CONTAINER(root), nullptr);
  gtk_container_forall(
      GTK_CONTAINER(root), [](GtkWidget* child, gpointer) { forgetFocusPath(child); }, nullptr);
}

GtkWidget* focusIn(GtkWidget* view) {
  GtkWidget* top = gtk_widget_get_toplevel(view);
  return GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
}

bool focusInside(GtkWidget* view, GtkWidget* dialog) {
  GtkWidget* focus = focusIn(view);
  return focus && gtk_widget_is_ancestor(focus, dialog);
}

}  // namespace

void watchPageUi(WebKitWebView* view) {
  auto* watch = new DialogWatch;
  g_object_set_data_full(G_OBJECT(view), kWatchKey, watch, forgetWatch);
  g_signal_connect(view, "script-dialog", G_CALLBACK(onScriptDialog), watch);
  g_signal_connect(view, "authenticate", G_CALLBACK(onAuthenticate), watch);
  keepFullscreenInPane(view);
}

bool pageIsComposing(GtkWidget* view) {
  if (!view || !gtk_widget_has_focus(view)) return false;
  WebKitInputMethodContext* context = webkit_web_view_get_input_method_context(WEBKIT_WEB_VIEW(view));
  if (!context) return false;
  g_autofree gchar* preedit = nullptr;
  webkit_input_method_context_get_preedit(context, &preedit, nullptr, nullptr);
  return preedit && *preedit;
}

// The signal says a dialog was asked for; the widget, added by WebKit's
// handler in the same emission, says it is still up. The view's other
// children (its hidden text view) are never visible.
GtkWidget* shownPageDialog(GtkWidget* view) {
  DialogWatch* watch = watchOf(view);
  if (!watch) return nullptr;
  if (watch->shown) return watch->shown;
  if (!watch->asked) return nullptr;
  GtkWidget* found = nullptr;
  gtk_container_forall(GTK_CONTAINER(view), findVisibleChild, &found);
  if (!found) {  // answered without a widget, by another handler
    watch->closed();
    return nullptr;
  }
  watch->shown = found;
  g_signal_connect(found, "destroy", G_CALLBACK(onDialogDestroyed), watch);
  return found;
}

void cancelPageDialog(GtkWidget* view, GdkEventKey* event) {
  GtkWidget* dialog = shownPageDialog(view);
  if (!dialog) return;
  if (!focusInside(view, dialog)) gtk_widget_child_focus(dialog, GTK_DIR_TAB_FORWARD);
  GtkWidget* focus = focusInside(view, dialog) ? focusIn(view) : dialog;
  for (GtkWidget* w = focus; w; w = gtk_widget_get_parent(w)) {
    if (gtk_widget_event(w, reinterpret_cast<GdkEvent*>(event))) return;
    if (w == dialog) break;
  }
  DialogWatch* watch = watchOf(view);
  if (watch && watch->signIn) webkit_authentication_request_cancel(watch->signIn.get());
}

void movePageDialogFocus(GtkWidget* view, bool backwards) {
  GtkWidget* dialog = shownPageDialog(view);
  if (!dialog) return;
  const GtkDirectionType direction = backwards ? GTK_DIR_TAB_BACKWARD : GTK_DIR_TAB_FORWARD;
  if (focusInside(view, dialog) && gtk_widget_child_focus(dialog, direction)) return;
  // Past its last field, or coming from outside: round to the first again.
  forgetFocusPath(dialog);
  gtk_widget_child_focus(dialog, direction);
}

}  // namespace browser::gtk
