// The program's one start-up sequence, its shutdown and its fatal path, the
// same on every platform:
//   start the services, enter the program's folder, start the toolkit, read
//   and bind the layout, build the window (events suspended, window hidden,
//   controls from the last in the layout to the first, stacked and shown),
//   resume events, raise the created event, show and focus the window if it
//   still exists, run the loop, finish, clean up (events stopped for good,
//   then the platform's services), exit code 0.
// A failure on the way goes to fail(): events stop for good, the box shows,
// the clean-up runs, the process ends.
#pragma once

#include <cstdint>
#include <string>

#include "browser/refresh_command.h"
#include "shell/event_dispatcher.h"
#include "shell/shell_platform.h"

namespace shell {

class Program {
 public:
  explicit Program(ShellPlatform& platform) : platform_(platform) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up, the loop and the normal end; returns the exit code 0. Fatal
  // errors end the process from inside.
  int run() noexcept;

  // The one error path: the box names `code` when it is not 0 and `message`
  // when it is not empty. Never returns.
  [[noreturn]] void fail(std::uint32_t code, const std::wstring& message) noexcept;
  // The same for a complete box text, without touching the heap: the path of
  // memory that cannot be allocated.
  [[noreturn]] void failWithText(const wchar_t* text) noexcept;
  // True from the moment the box is about to show. A platform whose box runs
  // its own loop keeps the main window from closing under it.
  bool failing() const noexcept { return failing_; }

  EventDispatcher& events() noexcept { return events_; }
  browser::RefreshCommand& refresh() noexcept { return refresh_; }

 private:
  bool bindHandlers(const WindowLayout& layout);
  bool buildMainWindow(const WindowLayout& layout);
  void cleanUp() noexcept;

  static void onMainWindowCreated(void* program);
  static void onRefreshClicked(void* program);

  ShellPlatform& platform_;
  EventDispatcher events_;
  browser::RefreshCommand refresh_;
  bool failing_ = false;
  bool cleanedUp_ = false;
};

}  // namespace shell
