#include "shell/event_dispatcher.h"

namespace shell {

void EventDispatcher::bind(std::string object, std::string event, EventHandler handler, void* context) {
  bindings_.push_back({std::move(object), std::move(event), handler, context});
}

bool EventDispatcher::raise(const std::string& object, const std::string& event) const {
  if (suspended_) return false;
  for (const Binding& b : bindings_) {
    if (b.object == object && b.event == event && b.handler) {
      b.handler(b.context);
      return true;
    }
  }
  return false;
}

}  // namespace shell
