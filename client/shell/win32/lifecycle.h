// What lives for the whole process: event delivery and the OLE session, and
// the clean-up that the normal end and the fatal path share.
#pragma once

#include <optional>

#include "shell/event_dispatcher.h"
#include "base/win32/com_ptr.h"

namespace app {

struct Lifecycle {
  EventDispatcher events;
  std::optional<base::OleSession> ole;

  void startOle() noexcept { ole.emplace(); }
  // Stops events for good, unloads the skin kit, uninitialises OLE. Runs at
  // most once.
  void cleanUp() noexcept;

 private:
  bool cleanedUp_ = false;
};

Lifecycle& lifecycle() noexcept;

}  // namespace app
