// Centring, the program folder and the error box text.
#include <gtest/gtest.h>

#include "shell/fatal_text.h"
#include "shell/program_path.h"
#include "shell/window_placement.h"

namespace shell {
namespace {

TEST(Placement, CentredWithSignedDivisionTowardZero) {
  struct Case {
    int screenW, screenH, x, y;
  } cases[] = {
      {1920, 1080, 446, 196}, {1280, 800, 126, 56}, {1024, 768, -1, 40},  // (1024 - 1027) / 2 = -1, not -2
      {1027, 688, 0, 0},      {1025, 687, -1, 0},   {800, 600, -113, -44}, {1281, 801, 127, 56},
  };
  for (const Case& c : cases) {
    const Origin o = centredOrigin(c.screenW, c.screenH, 1027, 688);
    EXPECT_EQ(o.x, c.x) << c.screenW;
    EXPECT_EQ(o.y, c.y) << c.screenH;
  }
}

TEST(ProgramDirectory, EverythingBeforeTheLastBackslash) {
  struct Case {
    const wchar_t* path;
    const wchar_t* directory;
  } cases[] = {
      {L"C:\\Games\\Pinefort\\pinefort.exe", L"C:\\Games\\Pinefort"},
      {L"C:\\pinefort.exe", L"C:"},
      {L"pinefort.exe", L""},
      {L"", L""},
      {L"\\\\server\\share\\pinefort.exe", L"\\\\server\\share"},
      {L"C:\\a\\", L"C:\\a"},
  };
  for (const Case& c : cases) EXPECT_EQ(directoryOfPath(c.path), c.directory);
}

TEST(FatalText, NamesTheCodeOnlyWhenNotZero) {
  EXPECT_EQ(fatalErrorText(0, L"x"), L"\u8fd0\u884c\u65f6\u9519\u8bef\uff1a\nx");
  EXPECT_EQ(fatalErrorText(6, L"x"), L"\u8fd0\u884c\u65f6\u9519\u8bef (6)\uff1a\nx");
  EXPECT_EQ(fatalErrorText(6, L""), L"\u8fd0\u884c\u65f6\u9519\u8bef (6)");
}

}  // namespace
}  // namespace shell
