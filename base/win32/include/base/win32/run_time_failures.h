// The C++ run time reports an impossible request (a container asked to grow
// past its limit, an array length that overflows) by throwing. Shipped
// binaries are built without exceptions, so run_time_failures.cpp replaces
// those throwing routines: the request ends where the binary's own failed
// allocation ends, and the run time's exception classes stay out of it.
#pragma once

#include <cstddef>

namespace base {

// Defined once by each binary that links run_time_failures.cpp: its fatal
// path for memory that cannot be allocated. Never returns.
[[noreturn]] void onImpossibleRequest(std::size_t bytesRequested) noexcept;

}  // namespace base
