// Stand-in used only while the skinning subsystem is not part of the build.
#include "skin/skin_hooks.h"

namespace skin {
void onMainWindowCreated() {}
void unloadSkinKit() noexcept {}
}  // namespace skin
