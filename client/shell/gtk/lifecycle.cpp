#include "lifecycle.h"

namespace app {

Lifecycle& lifecycle() {
  static Lifecycle life;
  return life;
}

// The skin engine is part of the program, so there is no library to unload.
void Lifecycle::cleanUp() {
  if (cleanedUp_) return;
  cleanedUp_ = true;
  events.stop();
}

}  // namespace app
