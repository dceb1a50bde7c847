// The system's own words for an error code.
#pragma once

#include <windows.h>

#include <string>

#include "skinning/kit_failure_text.h"

namespace skinning::win32 {

// The code with the system's text for it in the user's language (empty when
// the system has none); code 0 gives an empty reason.
SystemReason systemReason(DWORD code);

}  // namespace skinning::win32
