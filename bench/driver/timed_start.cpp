#include "timed_start.h"

#include "support/program_under_test.h"

namespace bench {

double millisecondsBetween(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

TimedStart::TimedStart(const std::wstring& exe) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION created{};
  ::QueryPerformanceCounter(&begin_);
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &created))
    return;
  process_.reset(created.hProcess);
  processId_ = created.dwProcessId;
  ::CloseHandle(created.hThread);
}

TimedStart::~TimedStart() {
  if (process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_.get(), 99);
    ::WaitForSingleObject(process_.get(), 5000);
  }
}

double TimedStart::elapsedMs() const {
  LARGE_INTEGER now;
  ::QueryPerformanceCounter(&now);
  return millisecondsBetween(begin_, now);
}

HWND TimedStart::visibleWindow(const wchar_t* windowClass) const {
  return harness::findProcessWindow(processId_, windowClass, true);
}

HWND TimedStart::anyWindow(const wchar_t* windowClass) const {
  return harness::findProcessWindow(processId_, windowClass, false);
}

bool TimedStart::close(const wchar_t* windowClass) {
  if (HWND window = visibleWindow(windowClass)) ::PostMessageW(window, WM_CLOSE, 0, 0);
  return ::WaitForSingleObject(process_.get(), 10000) == WAIT_OBJECT_0;
}

}  // namespace bench
