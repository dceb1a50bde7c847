// Memory that cannot be allocated ends the program through the fatal error
// box, which names the number of bytes asked for. The executable's own
// operator new routes every failed request here.
#pragma once

#include <cstddef>

namespace shell {
class Program;
}  // namespace shell

namespace shell::win32 {

[[noreturn]] void reportOutOfMemory(Program& program, std::size_t bytesRequested) noexcept;

// The program that a request failing inside operator new ends: operator new
// cannot be handed one. Null (before start-up has made it) ends the process
// after the box without a clean-up, as there is nothing to clean up yet.
void endOnFailedAllocation(Program* program) noexcept;

}  // namespace shell::win32
