/*
 * Finds the executable's folder by asking Windows for its full path and cutting off the file name.
 */
#include "program_directory.h"

#include <windows.h>

#include "shell/program_path.h"

namespace shell::win32 {
namespace {

// The executable's full path, however long it is.
std::wstring executablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return std::wstring();
    // A truncated path gives n equal to the buffer size, so only a smaller n is complete;
    // otherwise the buffer doubles, 260 to 520 characters.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::wstring findProgramDirectory() { return directoryOfPath(executablePath()); }

}  // namespace shell::win32
