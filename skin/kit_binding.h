// The kit library, loaded on first use and kept until the clean-up.
#pragma once

#include <cstdint>

namespace skin {

// The address of SkinKit_AttachMemory, resolving the library on the first
// call. When the library or the entry cannot be found the program ends
// through the fatal error box, which gives the system's reason for the failed
// load and, when `writeError` is not 0, for the failed write of the library;
// a library without the entry is unloaded first.
const void* skinKitAttachMemory(std::uint32_t writeError);

}  // namespace skin
