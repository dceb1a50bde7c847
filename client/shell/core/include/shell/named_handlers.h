// The layout names its event routines; a table from those names to routines
// binds the layout, every routine handed the same context.
#pragma once

#include <cstddef>

#include "shell/event_dispatcher.h"
#include "shell/window_layout.h"

namespace shell {

struct NamedHandler {
  const char* name;
  EventHandler handler;
};

// Binds every (object, event) of the layout to the routine of its name in the
// table, with `context`. False at the first name the table lacks.
bool bindNamedHandlers(const WindowLayout& layout, EventDispatcher& events, const NamedHandler* table,
                       std::size_t count, void* context);

template <std::size_t count>
bool bindNamedHandlers(const WindowLayout& layout, EventDispatcher& events, const NamedHandler (&table)[count],
                       void* context = nullptr) {
  return bindNamedHandlers(layout, events, table, count, context);
}

}  // namespace shell
