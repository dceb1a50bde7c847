// Stands in for the skinned frame while it is not in the tree: the system
// look, a client area of the whole outer size, no skin, a plain error dialog.
#include "skinning/gtk/skin_frame.h"

namespace skin::gtk {

GtkWidget* attachFrame(GtkWindow* window, int outerWidth, int outerHeight) {
  GtkWidget* client = gtk_fixed_new();
  gtk_widget_set_size_request(client, outerWidth, outerHeight);
  gtk_container_add(GTK_CONTAINER(window), client);
  gtk_window_set_resizable(window, FALSE);
  return client;
}

bool applyEmbeddedSkin(std::int32_t) { return false; }

void runErrorDialog(const char* title, const char* message) {
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", message);
  gtk_window_set_title(GTK_WINDOW(dialog), title);
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace skin::gtk
