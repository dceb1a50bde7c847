// The baseline links the shipped binaries' replacements for the run time's
// throwing helpers, so that it is built as they are; a request it cannot
// meet simply ends it.
#include <cstdlib>

#include "base/win32/run_time_failures.h"

namespace base {

void onImpossibleRequest(std::size_t) noexcept { std::abort(); }

}  // namespace base
