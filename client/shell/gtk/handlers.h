#pragma once

#include "shell/event_dispatcher.h"
#include "shell/window_layout.h"

namespace app {

// Binds the layout's handler names to the program's routines. False when the
// layout names a routine the program does not have.
bool bindHandlers(const WindowLayout& layout, EventDispatcher& events);

}  // namespace app
