#include "window_icon.h"

#include "shell/gtk/carried_resources.h"

namespace shell::gtk {

void setCarriedIcon(GtkWindow* window) {
  g_autoptr(GBytes) icon = g_resources_lookup_data(carried::kIconPath, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!icon) return;
  g_autoptr(GdkPixbufLoader) loader = gdk_pixbuf_loader_new_with_type("ico", nullptr);
  if (loader) {
    const bool read = gdk_pixbuf_loader_write_bytes(loader, icon, nullptr);
    if (gdk_pixbuf_loader_close(loader, nullptr) && read)
      if (GdkPixbuf* image = gdk_pixbuf_loader_get_pixbuf(loader)) gtk_window_set_icon(window, image);
  }
}

}  // namespace shell::gtk
