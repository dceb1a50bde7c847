// Another program squeezes the real program's window without notice
// (SWP_NOSENDCHANGING skips the size negotiation) and then plays the pointer
// over its caption buttons: hovers, presses, repaints, prints. The program
// must stay alive through every size and still end normally when closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/program_under_test.h"

namespace {

using harness::ProgramUnderTest;
using harness::TempFolder;

const std::wstring kProgram = harness::windowsPathOf(FAULTS_PROGRAM);
constexpr wchar_t kMainClass[] = L"PinefortMainWindow";
// Skin 10 needs 45 pixels for its frame and close button: below, at and above
// that, the ordinary size and one far beyond any screen.
constexpr int kSizes[] = {0, 1, 20, 44, 45, 1027, 30000};
constexpr WPARAM kParts[] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTCAPTION, HTSYSMENU};

bool answers(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored) != 0;
}

// Everything a pointer over `part` sends, then a release far outside the
// button, so that no press ends in a command.
void playPointer(HWND window, WPARAM part) {
  RECT r{};
  GetWindowRect(window, &r);
  const LPARAM at = MAKELPARAM(r.left + 1, r.top + 1);
  PostMessageW(window, WM_NCMOUSEMOVE, part, at);
  PostMessageW(window, WM_NCPAINT, 1, 0);
  if (part == HTMINBUTTON || part == HTMAXBUTTON || part == HTCLOSE) {
    PostMessageW(window, WM_NCLBUTTONDOWN, part, at);
    PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(-20000, -20000));
  }
  PostMessageW(window, WM_NCMOUSELEAVE, 0, 0);
}

TEST(SqueezedWindow, ProgramSurvivesAnySizeAndEndsNormally) {
  TempFolder folder;
  ProgramUnderTest program(kProgram, folder);
  HWND window = program.waitForWindow(kMainClass);
  ASSERT_NE(window, nullptr);
  for (int width : kSizes) {
    for (int height : {width, 688}) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      SetWindowPos(window, nullptr, 0, 0, width, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING | SWP_FRAMECHANGED);
      for (WPARAM part : kParts) {
        playPointer(window, part);
        ASSERT_TRUE(answers(window)) << "part " << part;
      }
      // A print of the whole window into a DC of this process.
      HDC screen = GetDC(nullptr);
      HDC memory = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
      HGDIOBJ old = SelectObject(memory, bitmap);
      PrintWindow(window, memory, 0);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      ReleaseDC(nullptr, screen);
      ASSERT_TRUE(answers(window));
      ASSERT_EQ(WaitForSingleObject(program.process(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the program died";
    }
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(), 0u);
}

}  // namespace
