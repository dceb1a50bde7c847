// The run time's throwing helpers, for binaries without exceptions (see
// run_time_failures.h). A request too large to exist is memory that cannot
// be allocated; the other helpers mean a broken invariant, which ends the
// process as a failed terminate would.
#include "base/win32/run_time_failures.h"

#include <cstdlib>

namespace {

[[noreturn]] void tooLarge() noexcept { base::onImpossibleRequest(static_cast<std::size_t>(-1)); }
[[noreturn]] void brokenInvariant() noexcept { std::abort(); }

}  // namespace

namespace std {

void __throw_bad_alloc() { tooLarge(); }
void __throw_bad_array_new_length() { tooLarge(); }
void __throw_length_error(const char*) { tooLarge(); }
void __throw_bad_exception() { brokenInvariant(); }
void __throw_bad_cast() { brokenInvariant(); }
void __throw_bad_typeid() { brokenInvariant(); }
void __throw_logic_error(const char*) { brokenInvariant(); }
void __throw_domain_error(const char*) { brokenInvariant(); }
void __throw_invalid_argument(const char*) { brokenInvariant(); }
void __throw_out_of_range(const char*) { brokenInvariant(); }
void __throw_out_of_range_fmt(const char*, ...) { brokenInvariant(); }
void __throw_runtime_error(const char*) { brokenInvariant(); }
void __throw_range_error(const char*) { brokenInvariant(); }
void __throw_overflow_error(const char*) { brokenInvariant(); }
void __throw_underflow_error(const char*) { brokenInvariant(); }

}  // namespace std
