// Runs a copy of a client executable in a fresh temporary program folder
// and looks at it from outside: its windows, its error box, its exit code.
// Shared by every test that starts the real program.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace harness {

// Z:\... path of a file given by its Unix path (Wine maps / to Z:).
std::wstring windowsPathOf(const char* unixPath);

// Removes a file or a folder tree, clearing attributes that would stop it.
void removeTree(const std::wstring& path);

// Makes a fresh, empty folder under %TEMP% and gives its path.
std::wstring makeFreshFolder();

// A fresh, empty folder under %TEMP%, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::wstring& path() const { return path_; }
  std::wstring file(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

struct StartOptions {
  std::wstring workingDirectory;           // empty: the test's own
  std::wstring desktop;                    // empty: the default desktop; L"Small" for 1024 x 768
  std::vector<std::wstring> extraEnvironment;  // "NAME=value" entries added to the test's environment
  // When set, the process is created suspended and this gets its id before
  // its first instruction runs.
  std::function<void(DWORD processId)> beforeRun;
};

class ProgramUnderTest {
 public:
  // Copies `exe` into `folder` as pinefort.exe and starts it there.
  ProgramUnderTest(const std::wstring& exe, const TempFolder& folder, const StartOptions& options = {});
  // Starts `exe` where it lies, with `arguments` (may be empty).
  ProgramUnderTest(const std::wstring& exe, const std::wstring& arguments, const StartOptions& options = {});
  ~ProgramUnderTest();  // terminates the process if it still runs
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD processId() const { return processId_; }
  DWORD mainThreadId() const { return threadId_; }
  HANDLE process() const { return process_; }

  // The visible top-level window of this process with the given class (or
  // any class), waiting up to `timeoutMs`. Null when none appeared.
  HWND waitForWindow(const wchar_t* windowClass, DWORD timeoutMs = 10000) const;
  // The run-time error box of this process, if it appears within `timeoutMs`.
  HWND waitForErrorBox(DWORD timeoutMs = 10000) const;
  // A top-level window of this process with the given class, visible or not.
  HWND findWindow(const wchar_t* windowClass) const;

  // Exit code once the process ends within `timeoutMs`, else STILL_ACTIVE.
  DWORD waitForExit(DWORD timeoutMs = 10000) const;

  // The process's current directory, read from its process parameters.
  std::wstring currentDirectory() const;

  // The thread's focused window (GetGUIThreadInfo).
  HWND focusedWindow() const;

 private:
  void start(const std::wstring& exe, const std::wstring& arguments, const StartOptions& options);

  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  DWORD threadId_ = 0;
  HDESK desktop_ = nullptr;
};

// A top-level window of process `processId` with class `windowClass` (any
// class when null), only a shown one when `visibleOnly`; on `desktop`, or on
// the caller's desktop when null. Null when there is none.
HWND findProcessWindow(DWORD processId, const wchar_t* windowClass, bool visibleOnly, HDESK desktop = nullptr);

// Text of a window (W API).
std::wstring windowText(HWND window);
std::wstring className(HWND window);
// The text of a message box: its static text control.
std::wstring errorBoxText(HWND box);
// Presses OK on a message box.
void pressOk(HWND box);

// Waits until `condition` holds or `timeoutMs` passes; polls every 50 ms.
template <typename Condition>
bool waitUntil(Condition condition, DWORD timeoutMs = 10000) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (::GetTickCount() - start > timeoutMs) return false;
    ::Sleep(50);
  }
}

}  // namespace harness
