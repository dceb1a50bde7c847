#pragma once

#include <cstdint>
#include <string>

namespace app {

// The one error path: stops events for good, shows the fatal-error dialog
// (or, with no display, writes its text to standard error), cleans up and
// ends the process with status 255.
[[noreturn]] void reportFatalError(std::uint32_t code, const std::wstring& message);

}  // namespace app
