// The message of the fatal box when the kit library cannot be used: it names
// the library and its entry, then gives the system's own words for why the
// load failed and, when writing the library failed as well, why that failed,
// so that "access denied" or "disk full" can be read there.
#pragma once

#include <cstdint>
#include <string>

namespace skinning {

// One failed system call: its error code and the system's text for it
// (empty when the system has none).
struct SystemReason {
  std::uint32_t code = 0;  // 0: nothing failed
  std::wstring text;
};

std::wstring kitFailureMessage(const SystemReason& load, const SystemReason& write);

}  // namespace skinning
