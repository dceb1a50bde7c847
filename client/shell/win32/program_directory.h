// The folder holding the executable, without a trailing backslash: "C:" for a
// program in a drive's root. Taken once at start-up.
#pragma once

#include <string>

namespace app {

// Valid after start-up has taken it (before the window is built).
const std::wstring& programDirectory() noexcept;

}  // namespace app
