#pragma once

namespace shell::gtk {

// Start-up, the window, the main loop and shutdown. Returns the exit status
// of a normal end (0); a fatal failure ends the process with 255 instead.
// The devices that decide how the page is drawn are looked for in deviceFolder.
int runProgram(const char* deviceFolder = "/dev");

}  // namespace shell::gtk
