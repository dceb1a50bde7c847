#include "support/program_start.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/program_under_test.h"

namespace skintest {
namespace {

const wchar_t kMainWindowTitle[] = L"松果堡桌面版";

struct WindowSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK collectWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId) search->found.push_back(window);
  return TRUE;
}

std::vector<HWND> windowsOf(DWORD processId) {
  WindowSearch search{processId, {}};
  EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

StartOutcome runProgram(const std::wstring& exe, const std::wstring& arguments,
                        const std::function<void()>& whileBoxShown,
                        const std::function<void(DWORD)>& beforeRun) {
  StartOutcome outcome;
  std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, beforeRun ? CREATE_SUSPENDED : 0,
                      nullptr, nullptr, &startup, &process)) {
    ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
    return outcome;
  }
  if (beforeRun) {
    beforeRun(process.dwProcessId);
    ResumeThread(process.hThread);
  }
  bool boxHandled = false;
  bool closeSent = false;
  const ULONGLONG deadline = GetTickCount64() + 20000;
  while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
    if (GetTickCount64() > deadline) break;
    for (HWND window : windowsOf(process.dwProcessId)) {
      if (!IsWindowVisible(window)) continue;
      if (harness::className(window) == L"#32770" && !boxHandled) {
        Sleep(300);  // let the box finish building its text
        outcome.errorBox = true;
        outcome.errorText = harness::errorBoxText(window);
        if (whileBoxShown) whileBoxShown();
        harness::pressOk(window);
        boxHandled = true;
      } else if (harness::windowText(window) == kMainWindowTitle) {
        outcome.mainWindowShown = true;
        if (!closeSent) PostMessageW(window, WM_CLOSE, 0, 0);
        closeSent = true;
      }
    }
  }
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
    outcome.ended = true;
    GetExitCodeProcess(process.hProcess, &outcome.exitCode);
  } else {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, 5000);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return outcome;
}

}  // namespace

StartOutcome startProgram(const std::wstring& exe, const std::wstring& arguments,
                          const std::function<void()>& whileBoxShown) {
  return runProgram(exe, arguments, whileBoxShown, {});
}

StartOutcome startProgramSuspended(const std::wstring& exe, const std::function<void(DWORD processId)>& beforeRun) {
  return runProgram(exe, L"", {}, beforeRun);
}

}  // namespace skintest
