// The folder holding the executable, without a trailing backslash: "C:" for a
// program in a drive's root.
#pragma once

#include <string>

namespace shell::win32 {

std::wstring findProgramDirectory();

}  // namespace shell::win32
