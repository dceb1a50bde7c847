#include "fatal_box.h"

#include <windows.h>

namespace shell::win32 {

void showFatalBox(const wchar_t* text) noexcept {
  // A failure during shutdown comes after the quit message, which would end
  // the box's own message loop before the user has seen it.
  MSG quit;
  ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  ::MessageBoxW(nullptr, text,
                L"\u677e\u679c\u5821\u684c\u9762\u7248 - \u8fd0\u884c\u65f6\u9519\u8bef",  // 松果堡桌面版 - 运行时错误
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace shell::win32
