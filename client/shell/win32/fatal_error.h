// The program's one error path: a message box, the clean-up, exit code -1.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// Shows the run-time error box (no owner, error icon, OK only) naming `code`
// when it is not 0 and `message` when it is not empty, then runs the clean-up
// and ends the process with exit code -1. Never returns.
[[noreturn]] void reportFatalError(std::uint32_t code, const std::wstring& message) noexcept;

// The same box and end for a complete text that is already built, without
// touching the heap: the path of memory that cannot be allocated.
[[noreturn]] void showFatalBoxAndEnd(const wchar_t* text) noexcept;

// True from the moment the box is about to show. The box's own message loop
// still serves the program's windows; the main window is not closed under it.
bool fatalErrorShowing() noexcept;

}  // namespace app
