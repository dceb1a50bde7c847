#include "support/program_start.h"

#include <gtest/gtest.h>

#include "support/program_under_test.h"

namespace harness {

namespace {

StartOutcome runProgram(const std::wstring& exe, const std::wstring& arguments,
                        const std::function<void()>& whileBoxShown, const StartOptions& options) {
  StartOutcome outcome;
  ProgramUnderTest program(exe, arguments, options);
  if (!program.started()) {
    ADD_FAILURE() << "CreateProcessW failed: " << ::GetLastError();
    return outcome;
  }
  bool boxHandled = false;
  bool closeSent = false;
  const ULONGLONG deadline = ::GetTickCount64() + 20000;
  while (::WaitForSingleObject(program.process(), 50) == WAIT_TIMEOUT && ::GetTickCount64() <= deadline) {
    if (!boxHandled) {
      if (HWND box = findProcessWindow(program.processId(), L"#32770", true)) {
        ::Sleep(300);  // let the box finish building its text
        outcome.errorBox = true;
        outcome.errorText = errorBoxText(box);
        if (whileBoxShown) whileBoxShown();
        pressOk(box);
        boxHandled = true;
      }
    }
    if (HWND window = findProcessWindow(program.processId(), kMainWindowClass, true)) {
      outcome.mainWindowShown = true;
      if (!closeSent) ::PostMessageW(window, WM_CLOSE, 0, 0);
      closeSent = true;
    }
  }
  outcome.exitCode = program.waitForExit(0);
  outcome.ended = outcome.exitCode != STILL_ACTIVE;
  return outcome;  // a process still running is ended with the program object
}

}  // namespace

StartOutcome startProgram(const std::wstring& exe, const std::wstring& arguments,
                          const std::function<void()>& whileBoxShown) {
  return runProgram(exe, arguments, whileBoxShown, {});
}

StartOutcome startProgramSuspended(const std::wstring& exe, const std::function<void(DWORD processId)>& beforeRun) {
  StartOptions options;
  options.beforeRun = beforeRun;
  return runProgram(exe, L"", {}, options);
}

}  // namespace harness
