#include "bench/driver/timed_start.h"

namespace bench {
namespace {

struct WindowSearch {
  DWORD processId;
  const wchar_t* windowClass;
  bool visibleOnly;
  HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  if (search->visibleOnly && !(::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)) return TRUE;
  wchar_t name[64] = L"";
  ::GetClassNameW(window, name, 64);
  if (wcscmp(name, search->windowClass) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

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
  WindowSearch search{processId_, windowClass, true, nullptr};
  ::EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND TimedStart::anyWindow(const wchar_t* windowClass) const {
  WindowSearch search{processId_, windowClass, false, nullptr};
  ::EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool TimedStart::close(const wchar_t* windowClass) {
  if (HWND window = visibleWindow(windowClass)) ::PostMessageW(window, WM_CLOSE, 0, 0);
  return ::WaitForSingleObject(process_.get(), 10000) == WAIT_OBJECT_0;
}

}  // namespace bench
