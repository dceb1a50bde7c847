// The program's one message loop.
#pragma once

namespace shell::win32 {

class MainWindow;

// Runs until the quit message; the main window's key rules (while `window`
// names one) see every key message aimed at it or at anything inside it
// before it is dispatched.
void runMessageLoop(MainWindow* const& window) noexcept;

}  // namespace shell::win32
