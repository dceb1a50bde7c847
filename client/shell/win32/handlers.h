// The routines that the layout may bind to events, by name.
#pragma once

#include "shell/event_dispatcher.h"
#include "shell/window_layout.h"

namespace app {

// Binds every (object, event) of the layout to its routine. False when the
// layout names a routine the program does not have.
bool bindHandlers(const WindowLayout& layout, EventDispatcher& events);

}  // namespace app
