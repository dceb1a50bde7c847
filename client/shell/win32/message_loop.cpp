/*
 * Dispatches the thread's messages until GetMessageW returns 0 for the quit message or -1 on
 * failure, offering keyboard messages to the window first.
 */
#include "message_loop.h"

#include <windows.h>

#include "main_window.h"

namespace shell::win32 {

// Taken by reference so that a change to the caller's pointer during the loop is seen at the next
// key.
void runMessageLoop(MainWindow* const& window) noexcept {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
      if (window && window->applyKeyRules(msg)) continue;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace shell::win32
