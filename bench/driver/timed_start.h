// One start of a program, timed from just before CreateProcessW, and what
// can be seen of it from outside while it runs.
#pragma once

#include <windows.h>

#include <string>

#include "base/win32/unique_handle.h"

namespace bench {

class TimedStart {
 public:
  explicit TimedStart(const std::wstring& exe);
  ~TimedStart();  // closes the program's window, or ends it if it hangs
  TimedStart(const TimedStart&) = delete;
  TimedStart& operator=(const TimedStart&) = delete;

  bool started() const { return static_cast<bool>(process_); }
  HANDLE process() const { return process_.get(); }
  // Milliseconds since the process was created.
  double elapsedMs() const;
  // The visible top-level window of the program with that class, or null.
  HWND visibleWindow(const wchar_t* windowClass) const;
  // The same, visible or not.
  HWND anyWindow(const wchar_t* windowClass) const;
  // Posts WM_CLOSE to the window and waits for the process to end.
  bool close(const wchar_t* windowClass);

 private:
  base::UniqueKernelObject process_;
  DWORD processId_ = 0;
  LARGE_INTEGER begin_{};
};

double millisecondsBetween(const LARGE_INTEGER& from, const LARGE_INTEGER& to);

}  // namespace bench
