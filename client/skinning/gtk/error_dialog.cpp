// The fatal-error dialog. With a skin in force it is a window of our own with
// an attached frame (close button only, no icon, as a message box has),
// an error icon, the message and OK; otherwise the system's message dialog.
#include <algorithm>

#include "error_icon.h"
#include "frame_window.h"
#include "skin_in_force.h"
#include "skinning/gtk/skin_frame.h"

namespace skinning::gtk {
namespace {

constexpr int kMargin = 16;  // around the contents, as a message box spaces them
constexpr int kGap = 12;     // between icon and text
constexpr int kIconSize = 48;
constexpr int kButtonWidth = 88, kButtonHeight = 28;
constexpr int kMaxTextWidth = 420;

void runPlainDialog(const char* title, const char* message) {
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s",
                                             message ? message : "");
  gtk_window_set_title(GTK_WINDOW(dialog), title ? title : "");
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  // GTK 3 message dialogs no longer show their kind's icon on their own.
  GtkWidget* icon = newErrorIcon(kIconSize);
  gtk_widget_show(icon);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), icon);
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

gboolean onKey(GtkWidget* window, GdkEventKey* event, gpointer) {
  if (event->keyval != GDK_KEY_Escape) return FALSE;
  gtk_window_close(GTK_WINDOW(window));
  return TRUE;
}

void runSkinnedDialog(const char* title, const char* message) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), title ? title : "");
  gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);

  GtkWidget* icon = newErrorIcon(kIconSize);
  GtkWidget* text = gtk_label_new(message ? message : "");
  gtk_label_set_line_wrap(GTK_LABEL(text), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(text), 60);
  gtk_label_set_xalign(GTK_LABEL(text), 0);
  gtk_label_set_selectable(GTK_LABEL(text), FALSE);
  GtkWidget* ok = gtk_button_new_with_label("OK");
  gtk_widget_set_size_request(ok, kButtonWidth, kButtonHeight);

  // The text's own size decides the dialog's, within bounds.
  int minWidth = 0, textWidth = 0, textHeight = 0;
  gtk_widget_get_preferred_width(text, &minWidth, &textWidth);
  textWidth = std::clamp(textWidth, 1, kMaxTextWidth);
  gtk_widget_get_preferred_height_for_width(text, textWidth, nullptr, &textHeight);
  gtk_widget_set_size_request(text, textWidth, -1);
  const int contentHeight = std::max(kIconSize, textHeight);
  const int clientWidth = std::max(kMargin * 2 + kIconSize + kGap + textWidth, kButtonWidth + 2 * kMargin);
  const int clientHeight = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;

  const SkinInForce* inForce = skinInForce();
  const auto metrics = skinkit::frame::scaleMetrics(inForce->skin.metrics, inForce->dpi);
  GtkWidget* client = attachFrame(GTK_WINDOW(window), clientWidth + 2 * metrics.border,
                                  clientHeight + metrics.caption + metrics.border);
  gtk_fixed_put(GTK_FIXED(client), icon, kMargin, kMargin);
  gtk_fixed_put(GTK_FIXED(client), text, kMargin + kIconSize + kGap,
                kMargin + std::max(0, (contentHeight - textHeight) / 2));
  gtk_fixed_put(GTK_FIXED(client), ok, (clientWidth - kButtonWidth) / 2, clientHeight - kMargin - kButtonHeight);

  g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
  g_signal_connect_swapped(ok, "clicked", G_CALLBACK(gtk_window_close), window);
  g_signal_connect(window, "key-press-event", G_CALLBACK(onKey), nullptr);
  g_signal_connect_swapped(window, "destroy", G_CALLBACK(g_main_loop_quit), loop);
  gtk_widget_set_can_default(ok, TRUE);
  gtk_widget_show_all(window);
  gtk_widget_grab_default(ok);
  gtk_widget_grab_focus(ok);
  gtk_window_present(GTK_WINDOW(window));
  g_main_loop_run(loop);
}

}  // namespace

void runErrorDialog(const char* title, const char* message) {
  if (skinInForce())
    runSkinnedDialog(title, message);
  else
    runPlainDialog(title, message);
}

}  // namespace skinning::gtk
