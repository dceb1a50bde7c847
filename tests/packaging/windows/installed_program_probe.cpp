// Starts an installed pinefort.exe where it lies and tells whether its main
// window came up skinned: shown, no error box, and a caption pixel in the
// colours of the given skin. Closes the window and expects exit code 0.
//
//   installed_program_probe.exe <pinefort.exe> <skin.skn>
//
// Prints one line and exits 0 when all of this holds, 1 otherwise.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "skinkit/skin_reader.h"
#include "support/process_resources.h"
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return fail("usage: installed_program_probe <pinefort.exe> <skin.skn>");
  const std::vector<std::uint8_t> bytes = harness::readFileBytes(argv[2]);
  skinkit::Skin skin;
  if (skinkit::readSkin(bytes.data(), bytes.size(), "", skin) != skinkit::ReadError::None)
    return fail("cannot read the skin");

  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return fail("the program does not start");
  CloseHandle(pi.hThread);

  HWND window = nullptr;
  HWND errorBox = nullptr;
  harness::waitUntil([&] {
    window = harness::findProcessWindow(pi.dwProcessId, L"PinefortMainWindow", true);
    errorBox = harness::findProcessWindow(pi.dwProcessId, L"#32770", true);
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
    PostMessageW(window, WM_CLOSE, 0, 0);
  }

  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 1);
    status = fail("the program did not end after WM_CLOSE");
  } else if (status == 0) {
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    if (code != 0) status = fail("exit code not 0");
  }
  CloseHandle(pi.hProcess);
  if (status == 0) std::printf("ok: skinned main window, closed with exit code 0\n");
  return status;
}
