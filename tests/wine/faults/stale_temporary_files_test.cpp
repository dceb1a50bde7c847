// A program folder where killed first starts have left temporary kit files
// behind, for many process ids and for the id the next start will get: that
// start still writes its library and shows its window, and it removes the
// leftovers of writers that are gone while it keeps everything else.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/program_folder.h"
#include "support/program_start.h"

namespace {

using harness::ProgramFolder;

const std::wstring kProgram = harness::windowsPathOf(FAULTS_PROGRAM);
const std::wstring kBuiltKit = harness::windowsPathOf(FAULTS_BUILT_KIT);
constexpr DWORD kHighestPlantedId = 4096;  // beyond the ids the system hands out here

std::set<DWORD> runningProcessIds() {
  std::set<DWORD> ids;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
    ids.insert(entry.th32ProcessID);
  ::CloseHandle(snapshot);
  return ids;
}

// The names the writer uses, and the older form without the hex part.
std::wstring temporaryName(DWORD id) { return L"SkinKit.dll." + std::to_wstring(id) + L".tmp"; }
std::wstring temporaryName(DWORD id, const wchar_t* hex) {
  return L"SkinKit.dll." + std::to_wstring(id) + L"." + hex + L".tmp";
}

// What a killed writer leaves: a hidden, partly written file.
void plantLeftover(const ProgramFolder& folder, const std::wstring& name, DWORD attributes = FILE_ATTRIBUTE_HIDDEN) {
  harness::writeBytes(folder / name.c_str(), {'M', 'Z', 0x90, 0});
  ASSERT_TRUE(::SetFileAttributesW((folder / name.c_str()).c_str(), attributes));
}

struct Planted {
  std::wstring name;
  DWORD writer;
};

TEST(StaleTemporaryFiles, NextStartWritesItsLibraryAndRemovesTheLeftoversOfWritersThatAreGone) {
  ProgramFolder folder;
  const std::wstring program = folder.put(kProgram, L"pinefort.exe");
  std::vector<Planted> planted;
  for (DWORD id = 4; id <= kHighestPlantedId; id += 4) {
    planted.push_back({temporaryName(id), id});
    planted.push_back({temporaryName(id, L"0badf00d"), id});
  }
  for (const Planted& p : planted) plantLeftover(folder, p.name);
  // A writer that is still at work: this test's own process.
  const DWORD self = ::GetCurrentProcessId();
  plantLeftover(folder, temporaryName(self, L"00000001"));
  // Entries that are not of the pattern, whatever their id (names differ in
  // more than case: the file system does not tell case apart).
  const std::vector<std::wstring> others = {L"notes.txt", L"SkinKit.dll.8.tmp.bak", L"SkinKit.dll.08.tmp",
                                            L"SkinKit.dll.8.0badf00.tmp"};
  for (const std::wstring& name : others) plantLeftover(folder, name);

  DWORD programId = 0;
  std::set<DWORD> runningBefore;
  const harness::StartOutcome start = harness::startProgramSuspended(program, [&](DWORD id) {
    programId = id;
    // Exactly what used to block this start, and the same id in the new form;
    // one more that cannot be removed (read-only) and must block nothing.
    plantLeftover(folder, temporaryName(id));
    plantLeftover(folder, temporaryName(id, L"12345678"));
    plantLeftover(folder, temporaryName(id, L"ffffffff"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    runningBefore = runningProcessIds();
  });
  const std::set<DWORD> runningAfter = runningProcessIds();
  std::printf("program id %lu, %zu leftovers planted\n", programId, planted.size() + 3);

  EXPECT_TRUE(start.ended);
  EXPECT_EQ(start.exitCode, 0u);
  EXPECT_FALSE(start.errorBox) << testing::PrintToString(start.errorText);
  EXPECT_TRUE(start.mainWindowShown);
  EXPECT_EQ(harness::readBytes(folder.kitPath()), harness::readBytes(kBuiltKit));

  const auto after = harness::listing(folder.path());
  auto present = [&](const std::wstring& name) { return after.count(name) != 0; };
  EXPECT_FALSE(present(temporaryName(programId))) << "the leftover with the program's own id";
  EXPECT_FALSE(present(temporaryName(programId, L"12345678")));
  EXPECT_TRUE(present(temporaryName(programId, L"ffffffff"))) << "a read-only file is not removed";
  EXPECT_TRUE(present(temporaryName(self, L"00000001"))) << "a running writer's file was removed";
  for (const std::wstring& name : others) EXPECT_TRUE(present(name)) << testing::PrintToString(name);
  int removed = 0, kept = 0;
  for (const Planted& p : planted) {
    if (p.writer == programId) continue;
    const bool ranThroughout = runningBefore.count(p.writer) && runningAfter.count(p.writer);
    const bool ranNever = !runningBefore.count(p.writer) && !runningAfter.count(p.writer);
    if (ranThroughout) {
      EXPECT_TRUE(present(p.name)) << "removed for a running process: " << testing::PrintToString(p.name);
    }
    if (ranNever) {
      EXPECT_FALSE(present(p.name)) << "left for a process that is gone: " << testing::PrintToString(p.name);
    }
    present(p.name) ? ++kept : ++removed;
  }
  std::printf("removed %d, kept %d (of running processes)\n", removed, kept);
  // Nothing else of the kit's names is left: the start's own temporary file is gone.
  size_t temporaries = 0;
  for (const auto& entry : after)
    if (entry.first.rfind(L"SkinKit.dll.", 0) == 0) ++temporaries;
  EXPECT_EQ(temporaries, static_cast<size_t>(kept) + others.size() - 1 + 2);
}

}  // namespace
