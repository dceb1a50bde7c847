#include "handlers.h"

#include "browser/gtk/refresh_command.h"
#include "shell/named_handlers.h"
#include "skinning/gtk/skin_frame.h"
#include "skinning/skin_catalog.h"

namespace app {
namespace {

// The created event: the start-up skin goes on while the window is hidden. A
// skin that cannot be read leaves the system look; nothing fails.
void onMainWindowCreated() { skin::gtk::applyEmbeddedSkin(skin::startupSkinNumber); }

constexpr NamedHandler kHandlers[] = {
    {"onMainWindowCreated", &onMainWindowCreated},
    {"onRefreshClicked", &browser::gtk::onRefreshClicked},
};

}  // namespace

bool bindHandlers(const WindowLayout& layout, EventDispatcher& events) {
  return bindNamedHandlers(layout, events, kHandlers);
}

}  // namespace app
