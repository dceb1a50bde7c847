#include "fatal_error.h"

#include <windows.h>

#include "shell/fatal_text.h"
#include "lifecycle.h"

namespace app {

namespace {
bool reporting = false;
}

bool fatalErrorShowing() noexcept { return reporting; }

void showFatalBoxAndEnd(const wchar_t* text) noexcept {
  Lifecycle& life = lifecycle();
  life.events.stop();
  if (!reporting) {  // a failure while the box is up goes straight to the end
    reporting = true;
    // A failure during shutdown comes after the quit message, which would end
    // the box's own message loop before the user has seen it.
    MSG quit;
    ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    ::MessageBoxW(nullptr, text,
                  L"\u677e\u679c\u5821\u684c\u9762\u7248 - \u8fd0\u884c\u65f6\u9519\u8bef",  // 松果堡桌面版 - 运行时错误
                  MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }
  life.cleanUp();
  ::ExitProcess(static_cast<UINT>(-1));
}

void reportFatalError(std::uint32_t code, const std::wstring& message) noexcept {
  showFatalBoxAndEnd(fatalErrorText(code, message).c_str());
}

}  // namespace app
