#include "support/program_under_test.h"

#include <winternl.h>

#include <cstdio>

namespace harness {

std::wstring windowsPathOf(const char* unixPath) {
  std::wstring out = L"Z:";
  for (const char* p = unixPath; *p; ++p) out += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
  return out;
}

namespace {

struct WindowSearch {
  DWORD processId;
  const wchar_t* windowClass;
  bool visibleOnly;
  HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (pid != search->processId) return TRUE;
  // The style bit, not IsWindowVisible: that one also asks the desktop, which
  // for another desktop than the caller's never counts as visible.
  if (search->visibleOnly && !(::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)) return TRUE;
  if (search->windowClass && className(window) != search->windowClass) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

void removeTree(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ::DeleteFileW(path.c_str());
    return;
  }
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") removeTree(path + L"\\" + name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(path.c_str());
}

std::wstring makeFreshFolder() {
  wchar_t base[MAX_PATH];
  ::GetTempPathW(MAX_PATH, base);
  static unsigned counter = 0;
  wchar_t name[64];
  swprintf(name, 64, L"pinefort-test-%lu-%u", ::GetCurrentProcessId(), ++counter);
  const std::wstring path = std::wstring(base) + name;
  removeTree(path);
  ::CreateDirectoryW(path.c_str(), nullptr);
  return path;
}

TempFolder::TempFolder() : path_(makeFreshFolder()) {}

TempFolder::~TempFolder() { removeTree(path_); }

ProgramUnderTest::ProgramUnderTest(const std::wstring& exe, const TempFolder& folder, const StartOptions& options) {
  const std::wstring target = folder.file(L"pinefort.exe");
  if (::CopyFileW(exe.c_str(), target.c_str(), FALSE)) start(target, L"", options);
}

ProgramUnderTest::ProgramUnderTest(const std::wstring& exe, const std::wstring& arguments,
                                   const StartOptions& options) {
  start(exe, arguments, options);
}

void ProgramUnderTest::start(const std::wstring& target, const std::wstring& arguments, const StartOptions& options) {

  std::vector<wchar_t> environment;
  if (!options.extraEnvironment.empty()) {
    wchar_t* own = ::GetEnvironmentStringsW();
    for (const wchar_t* p = own; *p; p += wcslen(p) + 1) environment.insert(environment.end(), p, p + wcslen(p) + 1);
    ::FreeEnvironmentStringsW(own);
    for (const std::wstring& entry : options.extraEnvironment)
      environment.insert(environment.end(), entry.c_str(), entry.c_str() + entry.size() + 1);
    environment.push_back(L'\0');
  }

  STARTUPINFOW si{};
  si.cb = sizeof(si);
  std::wstring desktopName = options.desktop;
  if (!desktopName.empty()) {
    desktop_ = ::CreateDesktopW(desktopName.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    si.lpDesktop = desktopName.data();
  }
  std::wstring commandLine = L"\"" + target + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  PROCESS_INFORMATION pi{};
  const std::wstring& cwd = options.workingDirectory;
  const DWORD flags = CREATE_UNICODE_ENVIRONMENT | (options.beforeRun ? CREATE_SUSPENDED : 0);
  if (::CreateProcessW(target.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                       environment.empty() ? nullptr : environment.data(), cwd.empty() ? nullptr : cwd.c_str(), &si,
                       &pi)) {
    process_ = pi.hProcess;
    processId_ = pi.dwProcessId;
    threadId_ = pi.dwThreadId;
    if (options.beforeRun) {
      options.beforeRun(pi.dwProcessId);
      ::ResumeThread(pi.hThread);
    }
    ::CloseHandle(pi.hThread);
  }
}

ProgramUnderTest::~ProgramUnderTest() {
  if (process_) {
    if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
      ::TerminateProcess(process_, 99);
      ::WaitForSingleObject(process_, 5000);
    }
    ::CloseHandle(process_);
  }
  if (desktop_) ::CloseDesktop(desktop_);
}

HWND findProcessWindow(DWORD processId, const wchar_t* windowClass, bool visibleOnly, HDESK desktop) {
  WindowSearch search{processId, windowClass, visibleOnly, nullptr};
  if (desktop)
    ::EnumDesktopWindows(desktop, matchWindow, reinterpret_cast<LPARAM>(&search));
  else
    ::EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ProgramUnderTest::findWindow(const wchar_t* windowClass) const {
  return findProcessWindow(processId_, windowClass, false, desktop_);
}

HWND ProgramUnderTest::waitForWindow(const wchar_t* windowClass, DWORD timeoutMs) const {
  HWND found = nullptr;
  waitUntil(
      [&] {
        found = findProcessWindow(processId_, windowClass, true, desktop_);
        return found != nullptr || ::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
      },
      timeoutMs);
  return found;
}

HWND ProgramUnderTest::waitForErrorBox(DWORD timeoutMs) const {
  HWND box = waitForWindow(L"#32770", timeoutMs);
  if (box) ::Sleep(300);  // let the box finish laying out its text
  return box;
}

DWORD ProgramUnderTest::waitForExit(DWORD timeoutMs) const {
  if (!process_ || ::WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  ::GetExitCodeProcess(process_, &code);
  return code;
}

std::wstring ProgramUnderTest::currentDirectory() const {
  using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  auto query = reinterpret_cast<QueryProcess>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION info{};
  if (!query || query(process_, ProcessBasicInformation, &info, sizeof(info), nullptr) != 0) return L"?";
  // 32-bit layouts: PEB.ProcessParameters at 0x10, its CurrentDirectory.DosPath at 0x24.
  auto read = [&](const void* at, void* into, SIZE_T size) {
    SIZE_T got = 0;
    return ::ReadProcessMemory(process_, at, into, size, &got) && got == size;
  };
  const char* peb = static_cast<const char*>(static_cast<void*>(info.PebBaseAddress));
  const char* parameters = nullptr;
  UNICODE_STRING dosPath{};
  if (!read(peb + 0x10, &parameters, sizeof(parameters)) || !read(parameters + 0x24, &dosPath, sizeof(dosPath)))
    return L"?";
  std::wstring path(dosPath.Length / sizeof(wchar_t), L'\0');
  if (!read(dosPath.Buffer, path.data(), dosPath.Length)) return L"?";
  return path;
}

HWND ProgramUnderTest::focusedWindow() const {
  GUITHREADINFO info{sizeof(info)};
  return ::GetGUIThreadInfo(threadId_, &info) ? info.hwndFocus : nullptr;
}

std::wstring windowText(HWND window) {
  wchar_t text[512] = L"";
  ::GetWindowTextW(window, text, 512);
  return text;
}

std::wstring className(HWND window) {
  wchar_t name[256] = L"";
  ::GetClassNameW(window, name, 256);
  return name;
}

std::wstring errorBoxText(HWND box) {
  wchar_t text[1024] = L"";
  ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
  return text;
}

void pressOk(HWND box) {
  ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
}

}  // namespace harness
