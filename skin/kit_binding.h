// The kit library, loaded on first use and kept until the clean-up.
#pragma once

namespace skin {

// The address of SkinKit_AttachMemory, resolving the library on the first
// call. When the library or the entry cannot be found the program ends
// through the fatal error box; a library without the entry is unloaded first.
const void* skinKitAttachMemory();

}  // namespace skin
