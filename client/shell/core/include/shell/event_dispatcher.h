// Delivers the events of the window and its controls to the handlers that the
// layout binds. While delivery is suspended events are dropped, not queued.
#pragma once

#include <string>
#include <vector>

namespace shell {

// A handler is handed the context it was bound with.
using EventHandler = void (*)(void* context);

class EventDispatcher {
 public:
  void bind(std::string object, std::string event, EventHandler handler, void* context);

  void suspend() { suspended_ = true; }
  void resume() {
    if (!stopped_) suspended_ = false;
  }
  // For good: after a fatal error and in the clean-up.
  void stop() { stopped_ = suspended_ = true; }

  // Runs the handler bound to (object, event), if any and if delivery is on.
  // Returns whether a handler ran.
  bool raise(const std::string& object, const std::string& event) const;

 private:
  struct Binding {
    std::string object;
    std::string event;
    EventHandler handler;
    void* context;
  };
  std::vector<Binding> bindings_;
  bool suspended_ = false;
  bool stopped_ = false;
};

}  // namespace shell
