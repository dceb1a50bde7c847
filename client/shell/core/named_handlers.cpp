#include "shell/named_handlers.h"

namespace shell {
namespace {

EventHandler findHandler(const std::string& name, const NamedHandler* table, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (name == table[i].name) return table[i].handler;
  return nullptr;
}

}  // namespace

bool bindNamedHandlers(const WindowLayout& layout, EventDispatcher& events, const NamedHandler* table,
                       std::size_t count, void* context) {
  for (const EventBinding& b : layout.bindings) {
    const EventHandler found = findHandler(b.handler, table, count);
    if (!found) return false;
    events.bind(b.object, b.event, found, context);
  }
  return true;
}

}  // namespace shell
