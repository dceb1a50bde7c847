#pragma once

#include <gtk/gtk.h>

namespace app {

// Gives the window the carried icon; without it the window has none.
void setCarriedIcon(GtkWindow* window);

}  // namespace app
