/* The Linux benchmark's baseline: a bare GTK 3 window of the client's outer size holding one
 * WebKitWebView on the address given on the command line. No layout, no skin, no button: what
 * the native client spends beyond this is its own. Closing the window ends the program. */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

enum { kOuterWidth = 1027, kOuterHeight = 688 };

static void quit_on_destroy(GtkWidget *window, gpointer unused) {
  (void)window;
  (void)unused;
  gtk_main_quit();
}

int main(int argc, char **argv) {
  if (!gtk_init_check(&argc, &argv)) {
    g_printerr("pinefort-bare-window: cannot open the display\n");
    return 255;
  }
  if (argc != 2) {
    g_printerr("usage: pinefort-bare-window URL\n");
    return 2;
  }
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "pinefort-bare-window");
  gtk_window_set_default_size(GTK_WINDOW(window), kOuterWidth, kOuterHeight);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  g_signal_connect(window, "destroy", G_CALLBACK(quit_on_destroy), NULL);

  GtkWidget *view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);

  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
