// The first start, killed the instant a file of the kit library's name first
// shows, which is inside the write: SkinKit.dll is then either absent or
// complete, as the library is written under a temporary name and moved into
// place. What a kill can leave is that temporary file,
// SkinKit.dll.<pid>.<hex>.tmp. It is created hidden (Wine sets the attribute
// just after creating the file, so a kill in between can leave it visible
// there). It never blocks a later start, which writes the library whole and
// removes the leftover of the killed writer; a start that finds the library in
// place writes nothing and leaves it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "support/program_folder.h"
#include "support/program_start.h"
#include "support/program_under_test.h"

namespace {

using harness::ProgramUnderTest;
using harness::TempFolder;

constexpr int kKillsOnSight = 10;

const std::wstring kProgram = harness::windowsPathOf(FAULTS_PROGRAM);
const harness::Bytes kCarriedKit = harness::readBytes(harness::windowsPathOf(FAULTS_BUILT_KIT));

bool isTemporaryKit(const std::wstring& name) {
  const std::wstring head = L"SkinKit.dll.", tail = L".tmp";
  return name.size() > head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
         name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

enum class Left { Nothing, TemporaryOnly, Library, LibraryAndTemporary };

const char* describe(Left left) {
  switch (left) {
    case Left::Nothing: return "no library, no temporary file";
    case Left::TemporaryOnly: return "a temporary file only";
    case Left::Library: return "the complete library";
    case Left::LibraryAndTemporary: return "the complete library and a temporary file";
  }
  return "?";
}

// What the folder holds after a kill; fails the test on anything else.
Left inspect(const TempFolder& folder) {
  bool library = false, temporary = false;
  for (const auto& entry : harness::listing(folder.path())) {
    const std::wstring& name = entry.first;
    if (name == L"pinefort.exe") continue;
    if (name == L"SkinKit.dll") {
      library = true;
      EXPECT_EQ(harness::readBytes(folder.file(name)), kCarriedKit) << "a partial SkinKit.dll";
    } else if (isTemporaryKit(name)) {
      temporary = true;
      std::printf("  left: %ls, %lld of %zu bytes\n", name.c_str(), entry.second, kCarriedKit.size());
    } else {
      ADD_FAILURE() << "unexpected entry " << testing::PrintToString(name);
    }
  }
  if (library) return temporary ? Left::LibraryAndTemporary : Left::Library;
  return temporary ? Left::TemporaryOnly : Left::Nothing;
}

bool holdsTemporaryKit(const TempFolder& folder) {
  for (const auto& entry : harness::listing(folder.path()))
    if (isTemporaryKit(entry.first)) return true;
  return false;
}

// A start in a folder that a kill left behind ends normally with the
// complete library in place; when it had to write the library, no temporary
// file is left.
void expectNextStartCompletes(const TempFolder& folder) {
  const bool writes = ::GetFileAttributesW(folder.file(L"SkinKit.dll").c_str()) == INVALID_FILE_ATTRIBUTES;
  {
    ProgramUnderTest program(kProgram, folder);
    HWND window = program.waitForWindow(harness::kMainWindowClass);
    ASSERT_NE(window, nullptr);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForExit(), 0u);
  }
  EXPECT_EQ(harness::readBytes(folder.file(L"SkinKit.dll")), kCarriedKit);
  if (writes) {
    EXPECT_FALSE(holdsTemporaryKit(folder)) << "the killed writer's temporary file is still there";
  }
}

// Spins until an entry named SkinKit.dll* exists in the folder, then kills
// at once: the write is far shorter than any sleep, so only this lands in it.
void killOnFirstSight(const ProgramUnderTest& program, const TempFolder& folder) {
  const std::wstring pattern = folder.file(L"SkinKit.dll*");
  const ULONGLONG begin = ::GetTickCount64();
  for (;;) {
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      ::FindClose(search);
      break;
    }
    if (::GetTickCount64() - begin > 10000) break;
  }
  ::TerminateProcess(program.process(), 99);
}

class KilledFirstStart : public testing::Test {
 protected:
  // Starts the program in a fresh folder, kills it as `kill` says, and checks
  // what is left; the first time each outcome shows, also the next start.
  template <typename Kill>
  void startAndKill(Kill kill) {
    TempFolder folder;
    {
      ProgramUnderTest program(kProgram, folder);
      ASSERT_TRUE(program.started());
      kill(program, folder);
      ASSERT_EQ(::WaitForSingleObject(program.process(), 5000), WAIT_OBJECT_0) << "the process outlived the kill";
    }
    const Left left = inspect(folder);
    if (seen_[left]++ == 0) expectNextStartCompletes(folder);
  }

  void TearDown() override {
    for (const auto& outcome : seen_) std::printf("  %2d x %s\n", outcome.second, describe(outcome.first));
  }

  std::map<Left, int> seen_;
};

TEST_F(KilledFirstStart, AsTheLibraryFileAppearsNeverLeavesAPartialLibrary) {
  for (int kill = 0; kill < kKillsOnSight; ++kill) {
    SCOPED_TRACE("kill on sight " + std::to_string(kill));
    startAndKill(killOnFirstSight);
  }
  // The kills must have landed inside the write, not only before or after it.
  EXPECT_GT(seen_[Left::TemporaryOnly] + seen_[Left::LibraryAndTemporary], 0)
      << "no kill left a temporary file: none landed inside the write";
}

}  // namespace
