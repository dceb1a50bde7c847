// Starting a program and watching it from outside: its fatal error box, its
// main window, its exit code.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace skintest {

struct StartOutcome {
  bool ended = false;            // within the deadline
  DWORD exitCode = 0;
  bool errorBox = false;         // a message box of the program came up
  std::wstring errorText;        // the box's text
  bool mainWindowShown = false;  // the main window was seen visible
};

// Runs `exe` (with `arguments`, if any). When the error box appears,
// `whileBoxShown` runs and then OK is pressed; a visible main window is
// closed as the user would. Ends the process if it outlives the deadline.
StartOutcome startProgram(const std::wstring& exe, const std::wstring& arguments = L"",
                          const std::function<void()>& whileBoxShown = {});

// The same, with the process created suspended: `beforeRun` gets its id
// before its first instruction runs.
StartOutcome startProgramSuspended(const std::wstring& exe, const std::function<void(DWORD processId)>& beforeRun);

}  // namespace skintest
