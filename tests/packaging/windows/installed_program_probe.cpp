// Starts an installed pinefort.exe where it lies and tells whether its main
// window came up skinned: shown, no error box, and a caption pixel in the
// colours of the given skin. Closes the window and expects exit code 0.
//
//   installed_program_probe.exe <pinefort.exe> <skin.skn>
//
// Prints one line and exits 0 when all of this holds, 1 otherwise.
//
// Helpers for the installer's failure cases, which need something running
// while the setup program or the uninstaller works:
//
//   installed_program_probe.exe --run-until <pinefort.exe> <stop file>
//     starts the program, creates "<stop file>.ready" once its main window is
//     up, and closes it once <stop file> exists; exits 0 after exit code 0.
//   installed_program_probe.exe --hold <file> <stop file>
//     keeps <file> open, shared with nobody, the same way.
//   installed_program_probe.exe --exec <command line>
//     runs the command line as given (no quoting added, so that NSIS's
//     trailing /D= and _?= arguments stay unquoted) and exits with its code.
//   installed_program_probe.exe --answer <button id> <command line>
//     runs it interactively: moves the wizard on with its Next/Install
//     button (after a box answered Cancel or No, it stays where it is),
//     answers each box with the button,
//     prints each box's text and at the end "exit <code>", or "exit none"
//     when it still runs 5 s after the last step (it is then ended).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "skinkit/skin_reader.h"
#include "support/process_resources.h"
#include "support/program_start.h"
#include "support/program_under_test.h"

namespace {

bool withinGradient(COLORREF pixel, skinkit::Colour a, skinkit::Colour b) {
  const int tolerance = 40;  // the caption carries a grain texture over its gradient
  for (int shift : {0, 8, 16}) {
    const int p = (pixel >> shift) & 0xFF;  // COLORREF: 0x00bbggrr
    const int ca = (a >> (16 - shift)) & 0xFF, cb = (b >> (16 - shift)) & 0xFF;
    if (p < std::min(ca, cb) - tolerance || p > std::max(ca, cb) + tolerance) return false;
  }
  return true;
}

int fail(const char* what) {
  std::printf("FAIL: %s\n", what);
  return 1;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void announceReady(const std::wstring& stopFile) {
  HANDLE ready = CreateFileW((stopFile + L".ready").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
}

// Polls for the stop file for at most two minutes.
void waitForStop(const std::wstring& stopFile) {
  harness::waitUntil([&] { return exists(stopFile); }, 120000);
}

// Closes the main window as the player would and expects exit code 0 within
// 10 s; a program still running is ended with `program`.
int closeExpectingExitZero(const harness::ProgramUnderTest& program, HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  const DWORD code = program.waitForExit(10000);
  if (code == STILL_ACTIVE) return fail("the program did not end after WM_CLOSE");
  return code == 0 ? 0 : fail("exit code not 0");
}

int runUntilStopped(const wchar_t* exe, const std::wstring& stopFile) {
  const harness::ProgramUnderTest program(exe, L"");
  if (!program.started()) return fail("the program does not start");
  HWND window = program.waitForWindow(harness::kMainWindowClass);
  if (!window) return fail("no main window within 10 s");
  announceReady(stopFile);
  waitForStop(stopFile);
  return closeExpectingExitZero(program, window);
}

int holdUntilStopped(const wchar_t* path, const std::wstring& stopFile) {
  HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail("cannot open the file to hold");
  announceReady(stopFile);
  waitForStop(stopFile);
  CloseHandle(file);
  return 0;
}

// The process of a command line run exactly as written, or null.
HANDLE startCommandLine(const wchar_t* commandLine) {
  std::wstring line = commandLine;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return nullptr;
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

int execute(const wchar_t* commandLine) {
  HANDLE process = startCommandLine(commandLine);
  if (!process) return fail("the command does not start");
  WaitForSingleObject(process, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return static_cast<int>(code);
}

// NSIS's wizard is a dialog too; its page area (control 1018) tells it from
// a message box, whose text is the static control 0xFFFF.
constexpr int kWizardPageArea = 1018;
constexpr int kMessageBoxText = 0xFFFF;

struct ProcessDialogs {
  DWORD processId;
  HWND wizard = nullptr;
  HWND messageBox = nullptr;
};

BOOL CALLBACK collectDialog(HWND window, LPARAM context) {
  auto& dialogs = *reinterpret_cast<ProcessDialogs*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != dialogs.processId || !IsWindowVisible(window) || harness::className(window) != L"#32770") return TRUE;
  if (GetDlgItem(window, kWizardPageArea))
    dialogs.wizard = window;
  else if (GetDlgItem(window, kMessageBoxText))
    dialogs.messageBox = window;
  return TRUE;
}

void printUtf8Line(const std::wstring& text) {
  std::string bytes(text.size() * 4 + 1, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                                    static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(n > 0 ? n : 0);
  for (char& c : bytes) if (c == '\r' || c == '\n') c = ' ';
  std::printf("box: %s\n", bytes.c_str());
}

void press(HWND dialog, int button) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

int answer(int button, const wchar_t* commandLine) {
  HANDLE process = startCommandLine(commandLine);
  if (!process) return fail("the command does not start");
  DWORD lastStep = GetTickCount();
  bool answered = false;  // with Cancel or No: the wizard stays
  while (WaitForSingleObject(process, 250) == WAIT_TIMEOUT) {
    if (GetTickCount() - lastStep > 5000) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 5000);
      std::printf("exit none\n");
      CloseHandle(process);
      return 0;
    }
    ProcessDialogs dialogs{GetProcessId(process)};
    EnumWindows(collectDialog, reinterpret_cast<LPARAM>(&dialogs));
    if (dialogs.messageBox) {
      Sleep(300);  // let the box finish laying out its text
      printUtf8Line(harness::errorBoxText(dialogs.messageBox));
      press(dialogs.messageBox, button);
      answered = button == IDCANCEL || button == IDNO;
      lastStep = GetTickCount();
      Sleep(500);
    } else if (dialogs.wizard && !answered) {
      HWND next = GetDlgItem(dialogs.wizard, IDOK);
      if (next && IsWindowEnabled(next) && IsWindowVisible(next)) {
        press(dialogs.wizard, IDOK);
        lastStep = GetTickCount();
        Sleep(500);
      }
    }
  }
  DWORD code = 1;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  std::printf("exit %lu\n", static_cast<unsigned long>(code));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && std::wstring(argv[1]) == L"--run-until") return runUntilStopped(argv[2], argv[3]);
  if (argc == 4 && std::wstring(argv[1]) == L"--hold") return holdUntilStopped(argv[2], argv[3]);
  if (argc == 3 && std::wstring(argv[1]) == L"--exec") return execute(argv[2]);
  if (argc == 4 && std::wstring(argv[1]) == L"--answer") return answer(_wtoi(argv[2]), argv[3]);
  if (argc != 3) return fail("usage: installed_program_probe <pinefort.exe> <skin.skn>");
  const std::vector<std::uint8_t> bytes = harness::readFileBytes(argv[2]);
  skinkit::Skin skin;
  if (skinkit::readSkin(bytes.data(), bytes.size(), "", skin) != skinkit::ReadError::None)
    return fail("cannot read the skin");

  const harness::ProgramUnderTest program(argv[1], L"");
  if (!program.started()) return fail("the program does not start");

  HWND window = nullptr;
  HWND errorBox = nullptr;
  harness::waitUntil([&] {
    window = harness::findProcessWindow(program.processId(), harness::kMainWindowClass, true);
    errorBox = harness::findProcessWindow(program.processId(), L"#32770", true);
    return window || errorBox;
  });
  int status = 0;
  if (errorBox) {
    std::printf("error box: %ls\n", harness::errorBoxText(errorBox).c_str());
    status = fail("the program shows its error box");
  } else if (!window) {
    status = fail("no main window within 10 s");
  } else {
    // The caption's paint can trail the window's appearance by a frame.
    COLORREF pixel = CLR_INVALID;
    const bool skinned = harness::waitUntil([&] {
      HDC dc = GetWindowDC(window);
      pixel = GetPixel(dc, 300, 10);
      ReleaseDC(window, dc);
      return withinGradient(pixel, skin.colour(skinkit::Paint::CaptionActiveTop),
                  skin.colour(skinkit::Paint::CaptionActiveBottom)) ||
             withinGradient(pixel, skin.colour(skinkit::Paint::CaptionInactiveTop),
                  skin.colour(skinkit::Paint::CaptionInactiveBottom));
    }, 3000);
    if (!skinned) {
      std::printf("caption pixel 0x%06lx\n", static_cast<unsigned long>(pixel));
      status = fail("the caption is not in the skin's colours");
    }
    const int closed = closeExpectingExitZero(program, window);
    if (status == 0) status = closed;
  }
  if (status == 0) std::printf("ok: skinned main window, closed with exit code 0\n");
  return status;
}
