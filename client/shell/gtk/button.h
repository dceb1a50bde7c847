#pragma once

#include <gtk/gtk.h>

#include "shell/window_layout.h"

namespace shell::gtk {

// A push button with the layout's caption, centred and wrapping, in the
// layout's font. Never the default button.
GtkWidget* createButton(const ControlLayout& c);

}  // namespace shell::gtk
