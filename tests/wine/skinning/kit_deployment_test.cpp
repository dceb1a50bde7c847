// Starts of the program in a temporary program folder: what the folder holds
// before, what it must hold after, and how the start ends.
#include <gtest/gtest.h>

#include <string>

#include "support/program_folder.h"
#include "support/program_start.h"
#include "support/system_reason.h"

namespace harness {
namespace {

const std::wstring kProgram = windowsPathOf(SKINTEST_PROGRAM);
const wchar_t* const kProgramName = L"program.exe";

DWORD withoutWineArchive(DWORD attributes) {
  // Wine reports every regular file as archived whatever is stored for it.
  return isRunningUnderWine() ? attributes & ~FILE_ATTRIBUTE_ARCHIVE : attributes;
}

void expectNormalEnd(const StartOutcome& start) {
  EXPECT_TRUE(start.ended);
  EXPECT_EQ(start.exitCode, 0u);
  EXPECT_FALSE(start.errorBox) << std::string(start.errorText.begin(), start.errorText.end());
  EXPECT_TRUE(start.mainWindowShown);
}

void expectFatalEnd(const StartOutcome& start, const std::wstring& mustName1,
                    const std::wstring& mustName2) {
  EXPECT_TRUE(start.ended);
  EXPECT_EQ(start.exitCode, static_cast<DWORD>(-1));
  EXPECT_TRUE(start.errorBox);
  EXPECT_NE(start.errorText.find(mustName1), std::wstring::npos);
  EXPECT_NE(start.errorText.find(mustName2), std::wstring::npos);
  EXPECT_FALSE(start.mainWindowShown);
}

TEST(KitDeployment, FirstStartWritesTheCarriedLibraryHidden) {
  ProgramFolder folder;
  const std::wstring program = folder.put(kProgram, kProgramName);
  expectNormalEnd(startProgram(program));

  EXPECT_EQ(readBytes(folder.kitPath()), readBytes(windowsPathOf(SKINTEST_BUILT_KIT)));
  EXPECT_EQ(withoutWineArchive(GetFileAttributesW(folder.kitPath().c_str())),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  for (const auto& entry : listing(folder.path())) {
    EXPECT_NE(entry.first.rfind(L"SkinKit.dll.", 0), 0u) << "a temporary file was left behind";
  }
}

TEST(KitDeployment, SecondStartLeavesTheLibraryUntouched) {
  ProgramFolder folder;
  const std::wstring program = folder.put(kProgram, kProgramName);
  expectNormalEnd(startProgram(program));
  const DWORD marked = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;
  ASSERT_TRUE(SetFileAttributesW(folder.kitPath().c_str(), marked));
  WIN32_FILE_ATTRIBUTE_DATA before{};
  ASSERT_TRUE(GetFileAttributesExW(folder.kitPath().c_str(), GetFileExInfoStandard, &before));
  Sleep(50);

  expectNormalEnd(startProgram(program));
  WIN32_FILE_ATTRIBUTE_DATA after{};
  ASSERT_TRUE(GetFileAttributesExW(folder.kitPath().c_str(), GetFileExInfoStandard, &after));
  EXPECT_EQ(withoutWineArchive(after.dwFileAttributes), marked);
  EXPECT_EQ(CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime), 0);
  EXPECT_EQ(CompareFileTime(&before.ftCreationTime, &after.ftCreationTime), 0);
  EXPECT_EQ(readBytes(folder.kitPath()), readBytes(windowsPathOf(SKINTEST_BUILT_KIT)));
}

// Each case puts something named SkinKit.dll into the folder; the program
// must leave it as it is and end through the error box without showing its
// window. The box names the library and its entry and adds, in the system's
// words, why the load failed: the reason that this process gets for loading
// the same file. Nothing was written, so no write is blamed.
TEST(KitDeployment, UnusableLibraryEndsThroughTheErrorBox) {
  const std::wstring kLibrary = L"SkinKit.dll", kEntry = L"SkinKit_AttachMemory";
  struct Case {
    const char* name;
    std::function<void(const ProgramFolder&)> arrange;
    std::wstring mustName1, mustName2;
    bool namesLoadReason;
  };
  const Case cases[] = {
      {"a directory of that name",
       [](const ProgramFolder& f) { ASSERT_TRUE(CreateDirectoryW(f.kitPath().c_str(), nullptr)); },
       kLibrary, kEntry, true},
      {"a zero-length file", [](const ProgramFolder& f) { writeBytes(f.kitPath(), {}); }, kLibrary,
       kEntry, true},
      {"a file that is no library",
       [](const ProgramFolder& f) { writeBytes(f.kitPath(), {'n', 'o', 't', ' ', 'M', 'Z'}); },
       kLibrary, kEntry, true},
      {"a library built with the C calling convention",
       [](const ProgramFolder& f) { f.put(windowsPathOf(SKINTEST_CDECL_KIT), L"SkinKit.dll"); }, L"6",
       L"栈", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    const std::wstring program = folder.put(kProgram, kProgramName);
    c.arrange(folder);
    const auto before = listing(folder.path());
    const Bytes kitBefore =
        (GetFileAttributesW(folder.kitPath().c_str()) & FILE_ATTRIBUTE_DIRECTORY) ? Bytes{}
                                                                                 : readBytes(folder.kitPath());
    const DWORD expectedLoadError = c.namesLoadReason ? loadError(folder.kitPath()) : 0;
    const StartOutcome start = startProgram(program);
    expectFatalEnd(start, c.mustName1, c.mustName2);
    if (c.namesLoadReason) {
      ASSERT_NE(expectedLoadError, 0u);
      const std::wstring reason = L"载入失败：" + systemReason(expectedLoadError);
      EXPECT_NE(start.errorText.find(reason), std::wstring::npos)
          << testing::PrintToString(start.errorText) << " lacks " << testing::PrintToString(reason);
    } else {
      EXPECT_EQ(start.errorText.find(L"载入失败"), std::wstring::npos);
    }
    EXPECT_EQ(start.errorText.find(L"写入失败"), std::wstring::npos) << "nothing was written";
    EXPECT_EQ(listing(folder.path()), before);
    if (!(GetFileAttributesW(folder.kitPath().c_str()) & FILE_ATTRIBUTE_DIRECTORY)) {
      EXPECT_EQ(readBytes(folder.kitPath()), kitBefore);
    }
  }
}

TEST(KitDeployment, ForeignLibraryIsUnloadedBeforeTheErrorBox) {
  ProgramFolder folder;
  const std::wstring program = folder.put(kProgram, kProgramName);
  folder.put(windowsPathOf(SKINTEST_FOREIGN_LIBRARY), L"SkinKit.dll");
  bool loaded = false, unloaded = false;
  const StartOutcome start = startProgram(program, L"", [&] {
    loaded = GetFileAttributesW((folder / L"attached.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
    unloaded = GetFileAttributesW((folder / L"detached.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
  });
  expectFatalEnd(start, L"SkinKit.dll", L"SkinKit_AttachMemory");
  EXPECT_TRUE(loaded) << "the library in the program folder was not the one loaded";
  EXPECT_TRUE(unloaded) << "the library was still loaded while the box was shown";
}

}  // namespace
}  // namespace harness

namespace harness {
namespace {

// When the program folder's SkinKit.dll cannot be loaded, the kit is looked
// for in the system folder and nowhere else: not on PATH.
TEST(KitDeployment, FallbackLooksInTheSystemFolderOnly) {
  ProgramFolder folder;
  const std::wstring program = folder.put(kProgram, kProgramName);
  ASSERT_TRUE(CreateDirectoryW(folder.kitPath().c_str(), nullptr));  // blocks the own copy

  ProgramFolder onPath;
  onPath.put(windowsPathOf(SKINTEST_BUILT_KIT), L"SkinKit.dll");
  wchar_t oldPath[32767];
  const DWORD oldLength = GetEnvironmentVariableW(L"PATH", oldPath, 32767);
  SetEnvironmentVariableW(L"PATH", (onPath.path() + L";" + std::wstring(oldPath, oldLength)).c_str());
  const StartOutcome fromPath = startProgram(program);
  SetEnvironmentVariableW(L"PATH", std::wstring(oldPath, oldLength).c_str());
  expectFatalEnd(fromPath, L"SkinKit.dll", L"SkinKit_AttachMemory");

  if (!isRunningUnderWine()) GTEST_SKIP() << "writes into the system folder: Wine prefixes only";
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring systemKit = std::wstring(system) + L"\\SkinKit.dll";
  ASSERT_TRUE(CopyFileW(windowsPathOf(SKINTEST_BUILT_KIT).c_str(), systemKit.c_str(), TRUE))
      << "a SkinKit.dll is already in the system folder";
  const StartOutcome fromSystem = startProgram(program);
  DeleteFileW(systemKit.c_str());
  expectNormalEnd(fromSystem);
}

}  // namespace
}  // namespace harness
