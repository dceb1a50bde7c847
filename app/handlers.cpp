#include "app/handlers.h"

#include <cstring>

#include "browser/refresh_command.h"
#include "skin/skin_hooks.h"

namespace app {
namespace {

struct NamedHandler {
  const char* name;
  EventHandler handler;
};

constexpr NamedHandler kHandlers[] = {
    {"onMainWindowCreated", &skin::onMainWindowCreated},
    {"onRefreshClicked", &browser::onRefreshClicked},
};

}  // namespace

bool bindHandlers(const WindowLayout& layout, EventDispatcher& events) {
  for (const EventBinding& b : layout.bindings) {
    EventHandler found = nullptr;
    for (const NamedHandler& h : kHandlers)
      if (b.handler == h.name) found = h.handler;
    if (!found) return false;
    events.bind(b.object, b.event, found);
  }
  return true;
}

}  // namespace app
