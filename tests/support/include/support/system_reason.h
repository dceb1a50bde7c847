// What the error box must say for a failed system call: the system's own
// text for the error, as the same call made here reports it.
#pragma once

#include <windows.h>

#include <string>

namespace harness {

// The system's text for `code`, its line break dropped and its "%1" given
// the library's name, followed by "（错误代码 <code>）".
std::wstring systemReason(DWORD code);

// The error with which loading `path` as a library fails in this process
// (0 when it loads; it is unloaded again).
DWORD loadError(const std::wstring& path);

// The error with which creating a new file in `folder` fails (0 when it
// can be created; it is removed again).
DWORD createError(const std::wstring& folder);

}  // namespace harness
