// The program's one message loop.
#pragma once

namespace app {

// Runs until the quit message; the main window's key rules see every key
// message aimed at it or at anything inside it before it is dispatched.
void runMessageLoop() noexcept;

}  // namespace app
