#pragma once

#include <gtk/gtk.h>

namespace shell::gtk {

// Gives the window the carried icon; without it the window has none.
void setCarriedIcon(GtkWindow* window);

}  // namespace shell::gtk
