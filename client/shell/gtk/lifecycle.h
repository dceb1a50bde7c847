// What lives for the whole process: event delivery, and the clean-up that the
// normal end and the fatal path share.
#pragma once

#include "shell/event_dispatcher.h"

namespace app {

struct Lifecycle {
  EventDispatcher events;
  bool displayOpen = false;

  // Stops events for good. Runs at most once.
  void cleanUp();

 private:
  bool cleanedUp_ = false;
};

Lifecycle& lifecycle();

}  // namespace app
