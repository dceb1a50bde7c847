// Starts from program folders where writing the kit library fails: a
// read-only file system, and one with too little room left for the library.
// The folders are prepared by mounts.sh; without them the cases skip.
#include <gtest/gtest.h>

#include <string>

#include "support/program_folder.h"
#include "support/program_start.h"
#include "support/system_reason.h"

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

void expectReason(const StartOutcome& start, const std::wstring& reason) {
  EXPECT_NE(start.errorText.find(reason), std::wstring::npos)
      << testing::PrintToString(start.errorText) << " lacks " << testing::PrintToString(reason);
}

// The box gives both reasons in the system's words: the load found no
// library, and the write failed as creating any file in that folder does.
TEST(MountedFolder, ReadOnlyFolderGetsNothingAndEndsThroughTheBox) {
  const std::wstring folder = kMounts + L"\\readonly";
  if (!exists(folder + L"\\program.exe")) GTEST_SKIP() << "no read-only mount: mounting needs root";
  const auto before = listing(folder);
  const DWORD writeError = createError(folder);
  ASSERT_NE(writeError, 0u) << "the read-only folder takes files";
  const StartOutcome start = startProgram(folder + L"\\program.exe");
  expectFatalEndNamingTheKit(start);
  expectReason(start, L"载入失败：" + systemReason(loadError(folder + L"\\SkinKit.dll")));
  expectReason(start, L"写入失败：" + systemReason(writeError));
  EXPECT_EQ(listing(folder), before);
}

TEST(MountedFolder, FailedWriteLeavesNothingAndTheNextStartWritesItWhole) {
  const std::wstring folder = kMounts + L"\\tiny\\program";
  if (!exists(folder + L"\\program.exe")) GTEST_SKIP() << "no small mount: mounting needs root";
  const auto before = listing(folder);
  const StartOutcome full = startProgram(folder + L"\\program.exe");
  expectFatalEndNamingTheKit(full);
  expectReason(full, L"写入失败：" + systemReason(ERROR_DISK_FULL));
  EXPECT_EQ(listing(folder), before) << "a partial library or temporary file was left";

  ASSERT_TRUE(DeleteFileW((kMounts + L"\\tiny\\filler").c_str()));
  const StartOutcome start = startProgram(folder + L"\\program.exe");
  EXPECT_EQ(start.exitCode, 0u);
  EXPECT_FALSE(start.errorBox);
  EXPECT_EQ(readBytes(folder + L"\\SkinKit.dll"), readBytes(windowsPathOf(SKINTEST_BUILT_KIT)));
}

}  // namespace
}  // namespace harness
