// The run-time error box: no owner, the error icon, OK only.
#pragma once

namespace app {

// Shows `text` and returns once the box is dismissed. Touches no heap of the
// program's own.
void showFatalBox(const wchar_t* text) noexcept;

}  // namespace app
