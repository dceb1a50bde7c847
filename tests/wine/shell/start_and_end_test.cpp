// Starting from another folder, and the error box for failures at start.
#include <gtest/gtest.h>

#include "support/program_under_test.h"

namespace {

using namespace harness;

constexpr wchar_t kMainClass[] = L"PinefortMainWindow";

std::wstring withoutTrailingBackslash(std::wstring path) {
  if (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

TEST(Start, CurrentDirectoryIsTheProgramFolderWhenStartedFromElsewhere) {
  TempFolder programFolder, elsewhere;
  StartOptions options;
  options.workingDirectory = elsewhere.path();
  ProgramUnderTest program(windowsPathOf(PINEFORT_EXE), programFolder, options);
  ASSERT_NE(program.waitForWindow(kMainClass), nullptr);
  EXPECT_EQ(_wcsicmp(withoutTrailingBackslash(program.currentDirectory()).c_str(), programFolder.path().c_str()), 0)
      << "current directory: " << testing::PrintToString(program.currentDirectory());
}

// Each variant carries a damaged layout; the box names what failed, OK ends
// the process with -1, and the main window never shows.
TEST(Start, DamagedLayoutsEndInTheErrorBox) {
  struct Case {
    const char* exe;
    const wchar_t* named;
  } cases[] = {
      {PINEFORT_TRUNCATED_LAYOUT_EXE, L"\u5e03\u5c40"},      // 布局 (layout)
      {PINEFORT_PANE_V2_EXE, L"\u542f\u52a8\u7a97\u53e3"},   // 启动窗口 (start-up window)
      {PINEFORT_PANE_VNEG_EXE, L"\u542f\u52a8\u7a97\u53e3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    TempFolder folder;
    ProgramUnderTest program(windowsPathOf(c.exe), folder);
    HWND box = program.waitForErrorBox();
    ASSERT_NE(box, nullptr);
    const std::wstring text = errorBoxText(box);
    EXPECT_NE(text.find(c.named), std::wstring::npos) << testing::PrintToString(text);
    EXPECT_EQ(::GetWindow(box, GW_OWNER), nullptr);
    EXPECT_NE(::GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(::GetDlgItem(box, IDCANCEL), nullptr);
    HWND main = program.findWindow(kMainClass);
    EXPECT_TRUE(main == nullptr || !::IsWindowVisible(main)) << "the main window became visible";
    pressOk(box);
    EXPECT_EQ(program.waitForExit(), 0xFFFFFFFFu);
  }
}

}  // namespace
