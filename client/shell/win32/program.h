// The process's one program: the start-up sequence over the Windows shell.
#pragma once

namespace shell::win32 {

// Returns the process exit code: 0 after the window was closed. Fatal errors
// end the process from inside.
int runProgram() noexcept;

}  // namespace shell::win32
