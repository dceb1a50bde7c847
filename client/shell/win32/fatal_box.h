// The run-time error box: no owner, the error icon, OK only.
#pragma once

namespace shell::win32 {

// Shows `text` and returns once the box is dismissed. Touches no heap of the
// program's own.
void showFatalBox(const wchar_t* text) noexcept;

}  // namespace shell::win32
