#include "handlers.h"

#include "browser/win32/refresh_command.h"
#include "fatal_error.h"
#include "out_of_memory.h"
#include "program_directory.h"
#include "shell/named_handlers.h"
#include "skinning/win32/skin.h"

namespace app {
namespace {

// The created event: the start-up skin goes on while the window is hidden. A
// skin that cannot be applied ends the program here, before it is shown.
void onMainWindowCreated() {
  const skin::SkinFailure failure = skin::applyEmbeddedSkin(skin::startupSkinNumber, programDirectory());
  if (failure.kind == skin::SkinFailure::Kind::OutOfMemory) reportOutOfMemory(failure.bytesRequested);
  if (failure) reportFatalError(failure.code, failure.message);
}

constexpr NamedHandler kHandlers[] = {
    {"onMainWindowCreated", &onMainWindowCreated},
    {"onRefreshClicked", &browser::onRefreshClicked},
};

}  // namespace

bool bindHandlers(const WindowLayout& layout, EventDispatcher& events) {
  return bindNamedHandlers(layout, events, kHandlers);
}

}  // namespace app
