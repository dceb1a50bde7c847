// Deriving the program's folder from the executable's full path.
#pragma once

#include <string>

namespace shell {

// Everything before the last backslash, without it: "C:\Games\pinefort.exe"
// gives "C:\Games", "C:\pinefort.exe" gives "C:", a path without a backslash
// gives "".
inline std::wstring directoryOfPath(const std::wstring& path) {
  const std::wstring::size_type slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace shell
