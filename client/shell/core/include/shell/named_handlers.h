// The layout names its event routines; each client keeps a table from those
// names to its own routines, and binds the layout through it.
#pragma once

#include <cstddef>

#include "shell/event_dispatcher.h"
#include "shell/window_layout.h"

namespace app {

struct NamedHandler {
  const char* name;
  EventHandler handler;
};

// Binds every (object, event) of the layout to the routine of its name in the
// table. False at the first name the table lacks.
bool bindNamedHandlers(const WindowLayout& layout, EventDispatcher& events, const NamedHandler* table,
                       std::size_t count);

template <std::size_t count>
bool bindNamedHandlers(const WindowLayout& layout, EventDispatcher& events, const NamedHandler (&table)[count]) {
  return bindNamedHandlers(layout, events, table, count);
}

}  // namespace app
