#include "handlers.h"

#include "browser/gtk/refresh_command.h"
#include "skinning/gtk/skin_frame.h"

namespace app {
namespace {

constexpr int kStartupSkinNumber = 10;

// The created event: the start-up skin goes on while the window is hidden. A
// skin that cannot be read leaves the system look; nothing fails.
void onMainWindowCreated() { skin::gtk::applyEmbeddedSkin(kStartupSkinNumber); }

struct NamedHandler {
  const char* name;
  EventHandler handler;
};

constexpr NamedHandler kHandlers[] = {
    {"onMainWindowCreated", &onMainWindowCreated},
    {"onRefreshClicked", &browser::gtk::onRefreshClicked},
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
