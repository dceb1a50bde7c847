// Starts of the real program with a fault arranged around it, each with the
// outcome it must have and what its program folder must hold afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/program_folder.h"
#include "support/program_start.h"
#include "support/system_reason.h"

namespace {

using harness::Bytes;
using harness::ProgramFolder;
using harness::StartOutcome;

const std::wstring kProgram = harness::windowsPathOf(FAULTS_PROGRAM);
const std::wstring kBuiltKit = harness::windowsPathOf(FAULTS_BUILT_KIT);

bool exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string narrow(const std::wstring& text) { return testing::PrintToString(text); }

// A file handle kept open by this (another) process for as long as a start runs.
struct HeldOpen {
  HANDLE handle;
  ~HeldOpen() { if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle); }
};

std::shared_ptr<HeldOpen> holdOpen(const std::wstring& path, DWORD shareMode) {
  auto held = std::make_shared<HeldOpen>();
  held->handle = ::CreateFileW(path.c_str(), GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(held->handle, INVALID_HANDLE_VALUE) << "cannot hold " << narrow(path) << " open";
  return held;
}

struct Expected {
  DWORD exitCode;
  std::vector<std::wstring> boxNames;  // empty: no error box at all
};

void expectOutcome(const StartOutcome& start, const Expected& expected) {
  EXPECT_TRUE(start.ended) << "the process was still running at the deadline";
  EXPECT_EQ(start.exitCode, expected.exitCode);
  EXPECT_EQ(start.errorBox, !expected.boxNames.empty()) << narrow(start.errorText);
  for (const std::wstring& name : expected.boxNames)
    EXPECT_NE(start.errorText.find(name), std::wstring::npos) << narrow(start.errorText) << " lacks " << narrow(name);
  // A fatal start never shows its window; a normal one does (and is closed).
  EXPECT_EQ(start.mainWindowShown, expected.boxNames.empty());
}

const std::vector<std::wstring> kKitNotFound = {L"SkinKit.dll", L"SkinKit_AttachMemory"};

TEST(FaultTable, LibraryHeldOpenByAnotherProcess) {
  struct Case {
    const char* name;
    DWORD shareMode;
    Expected expected;
  };
  // The entry exists, so nothing is written. A handle shared with nobody
  // makes the loader's own open fail (the box says why); one that allows
  // reading does not.
  const Case cases[] = {
      {"shared with nobody", 0, {0xFFFFFFFFu, kKitNotFound}},
      {"shared for reading", FILE_SHARE_READ, {0u, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    const std::wstring program = folder.put(kProgram, L"pinefort.exe");
    folder.put(kBuiltKit, L"SkinKit.dll");
    const auto before = harness::listing(folder.path());
    {
      const auto held = holdOpen(folder.kitPath(), c.shareMode);
      // A failed load gives the reason this process gets for the same load.
      Expected expected = c.expected;
      if (!expected.boxNames.empty())
        expected.boxNames.push_back(L"载入失败：" + harness::systemReason(harness::loadError(folder.kitPath())));
      expectOutcome(harness::startProgram(program), expected);
    }
    EXPECT_EQ(harness::listing(folder.path()), before) << "something was written or left";
    EXPECT_EQ(harness::readBytes(folder.kitPath()), harness::readBytes(kBuiltKit));
  }
}

// The folder cannot be written (a read-only mount), so no SkinKit.dll comes
// next to the program; one on PATH must not be loaded in its place. The
// planted library notes a load in attached.txt beside itself.
TEST(FaultTable, LibraryOnPathIsNotLoadedWhenTheFolderIsReadOnly) {
  const std::wstring folder = harness::windowsPathOf(FAULTS_MOUNTS) + L"\\readonly";
  if (!exists(folder + L"\\program.exe")) GTEST_SKIP() << "no read-only mount: mounting needs root";
  ProgramFolder onPath;
  onPath.put(harness::windowsPathOf(FAULTS_FOREIGN_LIBRARY), L"SkinKit.dll");
  const auto before = harness::listing(folder);

  wchar_t oldPath[32767];
  const DWORD oldLength = ::GetEnvironmentVariableW(L"PATH", oldPath, 32767);
  ::SetEnvironmentVariableW(L"PATH", (onPath.path() + L";" + std::wstring(oldPath, oldLength)).c_str());
  const StartOutcome start = harness::startProgram(folder + L"\\program.exe");
  ::SetEnvironmentVariableW(L"PATH", std::wstring(oldPath, oldLength).c_str());

  std::vector<std::wstring> names = kKitNotFound;
  names.push_back(L"写入失败：" + harness::systemReason(harness::createError(folder)));
  expectOutcome(start, {0xFFFFFFFFu, names});
  EXPECT_FALSE(exists(onPath / L"attached.txt")) << "the library on PATH was loaded";
  EXPECT_EQ(harness::listing(folder), before);
}

// The first request as large as the private copy of skin 10 (the whole stored
// block: 8 header bytes and the skin file) fails: that copy. By then the
// library has been written and loaded.
TEST(FaultTable, MemoryExhaustedAtTheSkinCopy) {
  const std::size_t skinTen = harness::readBytes(harness::windowsPathOf(FAULTS_SKIN_TEN)).size();
  ASSERT_GT(skinTen, 4u);
  const std::wstring copySize = std::to_wstring(skinTen + 8);
  const std::wstring requested = L" " + copySize + L" ";
  ProgramFolder folder;
  const std::wstring program =
      folder.put(harness::windowsPathOf(FAULTS_FAILING_ALLOCATION_PROGRAM), L"pinefort.exe");

  ::SetEnvironmentVariableW(L"PINEFORT_FAIL_ALLOCATION_AT", L"1");
  ::SetEnvironmentVariableW(L"PINEFORT_FAIL_ALLOCATION_MIN_SIZE", copySize.c_str());
  const StartOutcome start = harness::startProgram(program);
  ::SetEnvironmentVariableW(L"PINEFORT_FAIL_ALLOCATION_AT", nullptr);
  ::SetEnvironmentVariableW(L"PINEFORT_FAIL_ALLOCATION_MIN_SIZE", nullptr);
  expectOutcome(start, {0xFFFFFFFFu, {requested}});
  EXPECT_EQ(harness::readBytes(folder.kitPath()), harness::readBytes(kBuiltKit));
  EXPECT_EQ(harness::listing(folder.path()).size(), 2u) << "only the program and the library";
}

// A start of the failing-allocation program whose n-th request fails.
StartOutcome startFailingAt(unsigned n, const std::wstring& program) {
  ::SetEnvironmentVariableW(L"PINEFORT_FAIL_ALLOCATION_AT", std::to_wstring(n).c_str());
  const StartOutcome start = harness::startProgram(program);
  ::SetEnvironmentVariableW(L"PINEFORT_FAIL_ALLOCATION_AT", nullptr);
  return start;
}

const std::wstring kNoMemory = L"\u5185\u5b58\u4e0d\u8db3";  // 内存不足
constexpr unsigned kMoreRequestsThanAnyStart = 5000;

// Every request of a start fails in turn, from the first to one past the
// last that a start makes: each ends in the box naming memory and exit code
// -1 (never the run time's abort, a crash or a hang); the first number past
// the last request starts normally. A request that fails after the window is
// up (while it closes) still gets the box.
TEST(FaultTable, EveryFailedAllocationOfAStartEndsInTheMemoryBox) {
  ProgramFolder folder;
  const std::wstring program =
      folder.put(harness::windowsPathOf(FAULTS_FAILING_ALLOCATION_PROGRAM), L"pinefort.exe");
  unsigned n = 1;
  for (; n < kMoreRequestsThanAnyStart; ++n) {
    SCOPED_TRACE("request " + std::to_string(n));
    const StartOutcome start = startFailingAt(n, program);
    ASSERT_TRUE(start.ended) << "the process was still running at the deadline";
    if (!start.errorBox) {
      EXPECT_EQ(start.exitCode, 0u);
      EXPECT_TRUE(start.mainWindowShown);
      break;
    }
    EXPECT_EQ(start.exitCode, 0xFFFFFFFFu);
    EXPECT_NE(start.errorText.find(kNoMemory), std::wstring::npos) << narrow(start.errorText);
  }
  std::printf("requests 1 to %u each ended in the memory box; request %u was past the last of a start\n", n - 1,
              n);
  EXPECT_LT(n, kMoreRequestsThanAnyStart) << "no request number past the last one of a start was reached";
  EXPECT_GE(n, 6u) << "a start makes fewer requests than expected";
}

// The kit's work on the windows is ended through its own entry before the
// library is freed, on the normal end and on every fatal path after the skin
// came (or after it was loaded, when the skin copy itself failed): a recording
// kit notes the order. Some of those fatal paths come while the main window
// still exists.
TEST(FaultTable, TheKitIsDetachedBeforeItIsUnloadedOnEveryEnd) {
  ProgramFolder folder;
  const std::wstring program =
      folder.put(harness::windowsPathOf(FAULTS_FAILING_ALLOCATION_PROGRAM), L"pinefort.exe");
  folder.put(harness::windowsPathOf(FAULTS_RECORDER_KIT), L"SkinKit.dll");
  const std::wstring events = folder / L"kit-events.txt";
  const std::string withWindow = "detach main=1\nunload\n";
  const std::string windowGone = "detach main=0\nunload\n";
  const std::string attached = "attach\n";
  int fatalAfterAttach = 0;
  int fatalWithWindow = 0;
  bool endedNormally = false;
  for (unsigned n = 1; n < kMoreRequestsThanAnyStart && !endedNormally; ++n) {
    SCOPED_TRACE("request " + std::to_string(n));
    ::DeleteFileW(events.c_str());
    const StartOutcome start = startFailingAt(n, program);
    ASSERT_TRUE(start.ended) << "the process was still running at the deadline";
    const Bytes recorded = exists(events) ? harness::readBytes(events) : Bytes{};
    const std::string order(recorded.begin(), recorded.end());
    endedNormally = !start.errorBox;
    if (endedNormally) {
      EXPECT_EQ(start.exitCode, 0u);
      EXPECT_EQ(order, attached + windowGone);
    } else if (!order.empty()) {
      EXPECT_EQ(start.exitCode, 0xFFFFFFFFu);
      const bool afterAttach = order.compare(0, attached.size(), attached) == 0;
      const std::string end = afterAttach ? order.substr(attached.size()) : order;
      EXPECT_TRUE(end == withWindow || end == windowGone) << order;
      if (afterAttach) ++fatalAfterAttach;
      if (afterAttach && end == withWindow) ++fatalWithWindow;
    }
  }
  EXPECT_TRUE(endedNormally);
  EXPECT_GT(fatalAfterAttach, 0) << "no request failed after the skin was attached";
  EXPECT_GT(fatalWithWindow, 0) << "no fatal end came while the main window existed";
}

}  // namespace
