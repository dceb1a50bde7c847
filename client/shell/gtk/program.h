#pragma once

namespace app {

// Start-up, the window, the main loop and shutdown. Returns the exit status
// of a normal end (0); a fatal failure ends the process with 255 instead.
int runProgram();

}  // namespace app
