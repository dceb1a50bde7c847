#pragma once

#include "shell/window_layout.h"

namespace app {

// Reads and checks the layout carried in the program's resource bundle.
LayoutError loadCarriedLayout(WindowLayout& out);

}  // namespace app
