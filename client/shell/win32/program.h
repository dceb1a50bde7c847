// Start-up, the message loop and the normal end.
#pragma once

namespace app {

// Returns the process exit code: 0 after the window was closed. Fatal errors
// end the process from inside (reportFatalError).
int runProgram() noexcept;

}  // namespace app
