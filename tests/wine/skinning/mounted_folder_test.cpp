// Starts from program folders where writing the kit library fails: a
// read-only file system, and one with too little room left for the library.
// The folders are prepared by mounts.sh; without them the cases skip.
#include <gtest/gtest.h>

#include <string>

#include "support/program_folder.h"
#include "support/program_start.h"

namespace harness {
namespace {

const std::wstring kMounts = windowsPathOf(SKINTEST_MOUNTS);

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void expectFatalEndNamingTheKit(const StartOutcome& start) {
  EXPECT_TRUE(start.ended);
  EXPECT_EQ(start.exitCode, static_cast<DWORD>(-1));
  EXPECT_TRUE(start.errorBox);
  EXPECT_NE(start.errorText.find(L"SkinKit.dll"), std::wstring::npos);
  EXPECT_NE(start.errorText.find(L"SkinKit_AttachMemory"), std::wstring::npos);
  EXPECT_FALSE(start.mainWindowShown);
}

TEST(MountedFolder, ReadOnlyFolderGetsNothingAndEndsThroughTheBox) {
  const std::wstring folder = kMounts + L"\\readonly";
  if (!exists(folder + L"\\program.exe")) GTEST_SKIP() << "no read-only mount: mounting needs root";
  const auto before = listing(folder);
  expectFatalEndNamingTheKit(startProgram(folder + L"\\program.exe"));
  EXPECT_EQ(listing(folder), before);
}

TEST(MountedFolder, FailedWriteLeavesNothingAndTheNextStartWritesItWhole) {
  const std::wstring folder = kMounts + L"\\tiny\\program";
  if (!exists(folder + L"\\program.exe")) GTEST_SKIP() << "no small mount: mounting needs root";
  const auto before = listing(folder);
  expectFatalEndNamingTheKit(startProgram(folder + L"\\program.exe"));
  EXPECT_EQ(listing(folder), before) << "a partial library or temporary file was left";

  ASSERT_TRUE(DeleteFileW((kMounts + L"\\tiny\\filler").c_str()));
  const StartOutcome start = startProgram(folder + L"\\program.exe");
  EXPECT_EQ(start.exitCode, 0u);
  EXPECT_FALSE(start.errorBox);
  EXPECT_EQ(readBytes(folder + L"\\SkinKit.dll"), readBytes(windowsPathOf(SKINTEST_BUILT_KIT)));
}

}  // namespace
}  // namespace harness
