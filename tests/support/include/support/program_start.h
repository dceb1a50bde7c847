// A whole start of a program, watched from outside to its end: its fatal
// error box, its main window, its exit code. Built on ProgramUnderTest.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace harness {

// The class of the client's main window.
constexpr wchar_t kMainWindowClass[] = L"PinefortMainWindow";

struct StartOutcome {
  bool ended = false;            // within the deadline
  DWORD exitCode = 0;
  bool errorBox = false;         // a message box of the program came up
  std::wstring errorText;        // the box's text
  bool mainWindowShown = false;  // the main window was seen visible
};

// Runs `exe` where it lies (with `arguments`, if any). When the error box appears,
// `whileBoxShown` runs and then OK is pressed; a visible main window is
// closed as the user would. Ends the process if it outlives the deadline.
StartOutcome startProgram(const std::wstring& exe, const std::wstring& arguments = L"",
                          const std::function<void()>& whileBoxShown = {});

// The same, with the process created suspended: `beforeRun` gets its id
// before its first instruction runs.
StartOutcome startProgramSuspended(const std::wstring& exe, const std::function<void(DWORD processId)>& beforeRun);

}  // namespace harness
