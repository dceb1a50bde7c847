// The kit library, loaded on first use and kept until the clean-up.
#pragma once

#include <string>

#include "skinning/win32/skin.h"

namespace skin {

// The address of SkinKit_AttachMemory, resolving the library from the
// program's folder on the first call. When the library or the entry cannot be
// found, `failure` says so and the result is null; a library without the
// entry is unloaded first.
const void* skinKitAttachMemory(const std::wstring& programDirectory, SkinFailure& failure);

}  // namespace skin
