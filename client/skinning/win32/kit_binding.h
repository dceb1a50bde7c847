// The kit library, loaded on first use and kept until the clean-up.
#pragma once

#include <cstdint>
#include <string>

#include "skinning/win32/skin.h"

namespace skinning::win32 {

// The address of SkinKit_AttachMemory, resolving the library from the
// program's folder on the first call. When the library or the entry cannot be
// found, `failure` says so, with the system's reason for the failed load and,
// when `writeError` is not 0, for the failed write of the library; the result
// is then null. A library without the entry is unloaded first.
const void* skinKitAttachMemory(const std::wstring& programDirectory, std::uint32_t writeError, SkinFailure& failure);

}  // namespace skinning::win32
