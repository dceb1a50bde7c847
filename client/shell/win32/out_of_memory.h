// Memory that cannot be allocated ends the program through the fatal error
// box, which names the number of bytes asked for. The executable's own
// operator new routes every failed request here.
#pragma once

#include <cstddef>

namespace app {

[[noreturn]] void reportOutOfMemory(std::size_t bytesRequested) noexcept;

}  // namespace app
