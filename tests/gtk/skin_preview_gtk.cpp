// The native twin of the Windows skin preview's held window: a 420 x 250
// window skinned with carried skin N, holding the refresh, default and
// disabled push buttons at the same client points, shown until it is closed
// (or a minute has passed). With --inactive a second window takes the focus.
//
//   skin_preview_gtk <skin number 1..33> [--inactive]
//   skin_preview_gtk --other     only the plain second window, titled "other"
// Exit 2 on bad usage, 3 when the skin cannot be put in force.
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

#include "skinning/gtk/skin_frame.h"

namespace {

GtkWidget* placeButton(GtkWidget* client, const char* label, int x, bool sensitive) {
  GtkWidget* button = gtk_button_new_with_label(label);
  gtk_widget_set_size_request(button, 80, 32);
  gtk_widget_set_sensitive(button, sensitive);
  // A plain Windows window has no dialog manager: a clicked button takes the
  // focus but not the default look from the default button.
  gtk_widget_set_receives_default(button, FALSE);
  gtk_fixed_put(GTK_FIXED(client), button, x, 12);
  return button;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "--other") == 0) {
    GtkWindow* other = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(other, "other");
    gtk_window_set_default_size(other, 120, 80);
    gtk_window_move(other, 600, 500);
    g_signal_connect(other, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(GTK_WIDGET(other));
    g_timeout_add_seconds(3600, [](gpointer) -> gboolean { gtk_main_quit(); return G_SOURCE_REMOVE; }, nullptr);
    gtk_main();
    return 0;
  }
  const int number = std::atoi(argv[1]);
  const bool inactive = argc > 2 && std::strcmp(argv[2], "--inactive") == 0;
  if (number < 1 || number > 33) return 2;
  if (!skinning::gtk::applyEmbeddedSkin(number)) return 3;

  GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, "松果堡桌面版");
  GtkWidget* client = skinning::gtk::attachFrame(window, 420, 250);
  placeButton(client, "刷新", 12, true);
  GtkWidget* ok = placeButton(client, "确定", 100, true);
  gtk_widget_set_can_default(ok, TRUE);
  gtk_window_set_default(window, ok);
  placeButton(client, "不可用", 188, false);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_window_move(window, 40, 40);
  gtk_widget_show_all(GTK_WIDGET(window));
  // Shown, GTK focuses the first button; the Windows window keeps the focus
  // itself until a click gives it to the button clicked, as here. There no
  // dialog manager hides the focus cues: the ring of a clicked button shows.
  gtk_window_set_focus(window, nullptr);
  gtk_window_set_focus_visible(window, TRUE);
  if (inactive) {
    GtkWindow* other = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(other, "other");
    gtk_window_set_default_size(other, 120, 80);
    gtk_window_move(other, 40, 500);
    gtk_widget_show_all(GTK_WIDGET(other));
    gtk_window_present(other);
  }
  g_timeout_add_seconds(60, [](gpointer) -> gboolean { gtk_main_quit(); return G_SOURCE_REMOVE; }, nullptr);
  gtk_main();
  return 0;
}
