#include "handlers.h"

#include "browser/gtk/browser_session.h"
#include "browser/gtk/refresh_command.h"
#include "shell/named_handlers.h"
#include "skinning/gtk/skin_frame.h"
#include "skinning/skin_catalog.h"

namespace app {
namespace {

// The created event: the start-up skin goes on while the window is hidden. A
// skin that cannot be read leaves the system look; nothing fails. The pane's
// own pages (load errors, a stopped page) wear the skin's colours.
void onMainWindowCreated() {
  skin::gtk::applyEmbeddedSkin(skin::startupSkinNumber);
  skin::gtk::ContentColours colours{};
  if (skin::gtk::skinContentColours(colours))
    browser::gtk::setOwnPageColours({colours.background, colours.text, colours.accent});
}

constexpr NamedHandler kHandlers[] = {
    {"onMainWindowCreated", &onMainWindowCreated},
    {"onRefreshClicked", &browser::gtk::onRefreshClicked},
};

}  // namespace

bool bindHandlers(const WindowLayout& layout, EventDispatcher& events) {
  return bindNamedHandlers(layout, events, kHandlers);
}

}  // namespace app
