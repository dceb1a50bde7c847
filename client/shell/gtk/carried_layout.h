#pragma once

#include "shell/window_layout.h"

namespace shell::gtk {

// Reads and checks the layout carried in the program's resource bundle.
LayoutError loadCarriedLayout(WindowLayout& out);

}  // namespace shell::gtk
