#include "lifecycle.h"

#include "skinning/win32/skin.h"

namespace app {

Lifecycle& lifecycle() noexcept {
  static Lifecycle instance;
  return instance;
}

void Lifecycle::cleanUp() noexcept {
  if (cleanedUp_) return;
  cleanedUp_ = true;
  events.stop();
  skin::unloadSkinKit();
  if (ole) ole->end();
}

}  // namespace app
