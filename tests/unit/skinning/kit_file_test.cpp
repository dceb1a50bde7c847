/*
 * Drives skinning::ensureKitFile against an in-memory folder and checks the code it returns, the
 * entries it leaves and the order of its file operations. A test sets faults or leftovers on a
 * FakeFileSystem, makes the call (mostly through run(), with a fixed directory, process id and
 * unique number), then compares the whole map or the call log with what it expects. Since maps are
 * compared entire, a forgotten temporary file fails a test just as a missing library does. The
 * last two tests use the temporary name functions to tell which names are acceptable and which
 * leftovers may go.
 */
#include "skinning/kit_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "skinning/temporary_kit_name.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Equality takes in the hidden flag and the directory flag, so comparing two Folder maps checks
// attributes as well as contents.
struct Entry {
  bool directory = false;
  Bytes bytes;
  bool hidden = false;
  bool operator==(const Entry& o) const {
    return directory == o.directory && bytes == o.bytes && hidden == o.hidden;
  }
};
using Folder = std::map<std::wstring, Entry>;

// The terminating zero is not part of the result, so text("old") holds three bytes.
Bytes text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

// The system's codes the fake reports, as Windows numbers them.
constexpr std::uint32_t kAccessDenied = 5, kFileExists = 80, kDiskFull = 112, kWriteFault = 29;

std::wstring lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

// An in-memory folder with the faults a real disk can have.
class FakeFileSystem : public skinning::KitFileSystem {
 public:
  // Keyed by full path and compared with case, unlike the system. A subfolder needs no entry of
  // its own: its files are just longer keys.
  Folder entries;
  std::set<std::uint32_t> runningProcesses;
  bool creationFails = false;       // read-only folder, no rights
  // Shared by all writes of one run: each write takes its bytes off, and removing a file gives
  // none back.
  std::size_t spaceLeft = SIZE_MAX;  // bytes the disk can still take
  bool flushFails = false;
  bool moveFails = false;
  // Used up by writeNewFile, which plants a foreign file under the name being tried.
  int namesTakenAhead = 0;  // this many names turn out taken as they are tried
  // Runs inside moveNoReplace before its checks, so what it adds to entries decides how the move
  // ends.
  std::function<void(FakeFileSystem&)> beforeMove;  // a second writer racing us
  // Holds exists, write, move, remove and hide in order, logged before their outcome is known.
  // namesMatching and processRunning leave no line here.
  std::vector<std::wstring> calls;

  bool exists(const std::wstring& path) override {
    calls.push_back(L"exists " + path);
    return entries.count(path) != 0;
  }
  // The checks run in a fixed order: a taken name is reported even when creation would fail too,
  // and the disk and flush faults come only once the file exists.
  skinning::WriteResult writeNewFile(const std::wstring& path, skinning::ByteSpan bytes) override {
    calls.push_back(L"write " + path);
    // Only a free name uses up the counter. With a count of 2, the first two different names are
    // planted and refused, and a third one is written.
    if (namesTakenAhead > 0 && !entries.count(path)) {
      --namesTakenAhead;
      entries[path] = Entry{false, text("another writer's"), true};
    }
    if (entries.count(path)) return {skinning::WriteOutcome::NameTaken, kFileExists};
    if (creationFails) return {skinning::WriteOutcome::NotCreated, kAccessDenied};
    // The entry is made before any space is counted, so a failed write leaves a file behind, even
    // an empty one, for the caller to remove.
    Entry& file = entries[path];
    // With 5 bytes of space and the 28-byte kImage, 5 bytes are stored, spaceLeft drops to 0 and
    // the result is FailedAfterCreate with kDiskFull.
    const std::size_t fits = bytes.size < spaceLeft ? bytes.size : spaceLeft;
    file.bytes.assign(bytes.data, bytes.data + fits);
    spaceLeft -= fits;
    if (fits < bytes.size) return {skinning::WriteOutcome::FailedAfterCreate, kDiskFull};
    if (flushFails) return {skinning::WriteOutcome::FailedAfterCreate, kWriteFault};
    return {skinning::WriteOutcome::Written, 0};
  }
  // Returns 0 or a system code. An existing target is reported first, so a race gives kFileExists
  // even when moveFails is set.
  std::uint32_t moveNoReplace(const std::wstring& from, const std::wstring& to) override {
    calls.push_back(L"move " + from + L" " + to);
    if (beforeMove) beforeMove(*this);
    if (entries.count(to)) return kFileExists;
    if (moveFails || !entries.count(from)) return kAccessDenied;
    // The whole entry is carried over with its hidden flag. writeNewFile leaves that flag false,
    // so a hidden target shows that makeHidden was called for it.
    entries[to] = entries[from];
    entries.erase(from);
    return 0;
  }
  // The call is logged even when nothing goes; a missing path and a directory are both left alone
  // without an error.
  void removeFile(const std::wstring& path) override {
    calls.push_back(L"remove " + path);
    auto it = entries.find(path);
    if (it != entries.end() && !it->second.directory) entries.erase(it);
  }
  void makeHidden(const std::wstring& path) override {
    calls.push_back(L"hide " + path);
    auto it = entries.find(path);
    if (it != entries.end()) it->second.hidden = true;
  }
  // Matches as the system does for "SkinKit.dll.*.tmp": ignoring case, and
  // directories too (the caller must tell them apart).
  std::vector<std::wstring> namesMatching(const std::wstring& directory, const wchar_t* wildcard) override {
    // The matching below is written out for this one pattern, so another wildcard has to fail the
    // test instead of getting wrong names.
    EXPECT_EQ(std::wstring(wildcard), L"SkinKit.dll.*.tmp");
    std::vector<std::wstring> names;
    for (const auto& entry : entries) {
      // The separator is part of the compared prefix, so a sibling folder whose name merely begins
      // the same way is skipped. Files in subfolders get past this line, but their remaining name
      // starts with the subfolder and fails the next test.
      if (entry.first.compare(0, directory.size() + 1, directory + L"\\") != 0) continue;
      const std::wstring name = entry.first.substr(directory.size() + 1);
      const std::wstring l = lower(name);
      // 16 is the 12-character prefix plus the 4-character suffix, so the two cannot share a dot:
      // "SkinKit.dll.tmp" has 15 characters and is left out, while "SkinKit.dll..tmp" has 16 and
      // is returned.
      if (l.size() >= 16 && l.compare(0, 12, L"skinkit.dll.") == 0 && l.compare(l.size() - 4, 4, L".tmp") == 0)
        names.push_back(name);
    }
    return names;
  }
  bool processRunning(std::uint32_t processId) override { return runningProcesses.count(processId) != 0; }
};

const std::wstring kDir = L"C:\\Games\\Pinefort";
const std::wstring kTarget = kDir + L"\\SkinKit.dll";
constexpr std::uint32_t kOwnId = 4242, kUnique = 0x1234abcd;
// The first temporary name a run with kOwnId and kUnique tries; tests put a leftover there or look
// for it in the log.
const std::wstring kTemp = kDir + L"\\" + skinning::temporaryKitName(kOwnId, kUnique);
const Bytes kImage = text("MZ the carried library image");

std::uint32_t run(FakeFileSystem& files) {
  return skinning::ensureKitFile(files, kDir, kOwnId, kUnique,
                             {kImage.data(), static_cast<std::uint32_t>(kImage.size())});
}

// Lists the paths of all write calls, refused ones included, by cutting the six characters of
// "write " off the log lines.
std::vector<std::wstring> writeAttempts(const FakeFileSystem& files) {
  std::vector<std::wstring> writes;
  for (const auto& call : files.calls)
    if (call.rfind(L"write ", 0) == 0) writes.push_back(call.substr(6));
  return writes;
}

// Each case gets a fresh folder, and the reported code and the complete folder are both checked. A
// library that is present in the end counts as success, whoever put it there.
TEST(EnsureKitFile, DecidesWhatEndsUpInTheFolderAndWhatIsReported) {
  const Entry ours{false, kImage, true};
  const Entry theirs{false, text("another library"), false};
  const Entry folder{true, {}, false};
  // The after map is the complete folder, so an empty one means that no temporary file may remain.
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> arrange;
    Folder after;
    std::uint32_t reported;
  };
  const Case cases[] = {
      {"empty folder: the image is written whole and hidden", [](FakeFileSystem&) {},
       {{kTarget, ours}}, 0},
      {"a file of that name stays as it is",
       [&](FakeFileSystem& f) { f.entries[kTarget] = theirs; }, {{kTarget, theirs}}, 0},
      {"a zero-length file counts as present",
       [](FakeFileSystem& f) { f.entries[kTarget] = Entry{}; }, {{kTarget, Entry{}}}, 0},
      {"a directory of that name counts as present",
       [&](FakeFileSystem& f) { f.entries[kTarget] = folder; }, {{kTarget, folder}}, 0},
      {"a folder where nothing can be created stays empty",
       [](FakeFileSystem& f) { f.creationFails = true; }, {}, kAccessDenied},
      {"disk full midway: the partial temporary file is removed",
       [](FakeFileSystem& f) { f.spaceLeft = 5; }, {}, kDiskFull},
      {"disk full at once: nothing is left",
       [](FakeFileSystem& f) { f.spaceLeft = 0; }, {}, kDiskFull},
      {"flushing fails: the temporary file is removed",
       [](FakeFileSystem& f) { f.flushFails = true; }, {}, kWriteFault},
      {"the move fails: the temporary file is removed",
       [](FakeFileSystem& f) { f.moveFails = true; }, {}, kAccessDenied},
      {"the library appears while we write: theirs is kept, ours removed",
       [&](FakeFileSystem& f) { f.beforeMove = [&](FakeFileSystem& g) { g.entries[kTarget] = theirs; }; },
       {{kTarget, theirs}}, 0},
      {"a leftover with our own id and name is stale: removed, then the library is written",
       [&](FakeFileSystem& f) { f.entries[kTemp] = theirs; }, {{kTarget, ours}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    c.arrange(files);
    EXPECT_EQ(run(files), c.reported);
    EXPECT_EQ(files.entries, c.after);
  }
}

TEST(EnsureKitFile, PresentEntryIsOnlyTested) {
  FakeFileSystem files;
  files.entries[kTarget] = Entry{};
  // Id 77 is not running, so a start that writes would remove this file; its survival ties the
  // cleaning to writing.
  files.entries[kDir + L"\\SkinKit.dll.77.tmp"] = Entry{};  // stale, but nothing is written
  run(files);
  EXPECT_EQ(files.calls, std::vector<std::wstring>{L"exists " + kTarget});
}

// The library is hidden only under its final name, after the move has succeeded.
TEST(EnsureKitFile, WritesBesideTheTargetThenMovesThenHides) {
  FakeFileSystem files;
  run(files);
  const std::vector<std::wstring> expected = {
      L"exists " + kTarget, L"write " + kTemp, L"move " + kTemp + L" " + kTarget, L"hide " + kTarget};
  EXPECT_EQ(files.calls, expected);
}

// Another writer's file appears just before the move. The log must then end with the temporary
// file removed and the target looked up again, which is how a lost race (0) is told from a real
// move failure.
TEST(EnsureKitFile, FailedMoveSetsNoAttributes) {
  FakeFileSystem files;
  files.beforeMove = [](FakeFileSystem& f) { f.entries[kTarget] = Entry{}; };
  run(files);
  EXPECT_FALSE(files.entries.at(kTarget).hidden);
  EXPECT_EQ(files.calls.back(), L"exists " + kTarget);
  EXPECT_EQ(files.calls[files.calls.size() - 2], L"remove " + kTemp);
}

TEST(EnsureKitFile, ProgramInADriveRootGetsOneSeparator) {
  FakeFileSystem files;
  // Id 7 is also the id passed below, so this file counts as a leftover of our own.
  files.entries[L"C:\\SkinKit.dll.7.tmp"] = Entry{};
  skinning::ensureKitFile(files, L"C:", 7, 0, {kImage.data(), static_cast<std::uint32_t>(kImage.size())});
  // Stops the test on a wrong count, since the next line reads the first entry.
  ASSERT_EQ(files.entries.size(), 1u) << "the stale file is removed by its one-separator path";
  EXPECT_EQ(files.entries.begin()->first, L"C:\\SkinKit.dll");
}

// Every name that is taken (by a writer that is still running, or a file
// that cannot be removed) gets a fresh one of the same pattern; when all
// attempts are taken, nothing is written and the reason is reported.
TEST(EnsureKitFile, TakenTemporaryNamesAreSkipped) {
  // One name taken, all but the last taken, and all taken: the last two sit on either side of the
  // limit.
  for (int taken : {1, skinning::kTemporaryNameAttempts - 1, skinning::kTemporaryNameAttempts}) {
    SCOPED_TRACE(taken);
    FakeFileSystem files;
    files.namesTakenAhead = taken;
    const std::uint32_t reported = run(files);

    const std::vector<std::wstring> attempts = writeAttempts(files);
    const bool gotOne = taken < skinning::kTemporaryNameAttempts;
    // A success needs one attempt more than there are taken names; a failure makes exactly the
    // permitted number.
    ASSERT_EQ(attempts.size(), static_cast<std::size_t>(gotOne ? taken + 1 : taken));
    EXPECT_EQ(std::set<std::wstring>(attempts.begin(), attempts.end()).size(), attempts.size()) << "a name twice";
    for (const std::wstring& path : attempts) {
      std::uint32_t writer = 0;
      // Cuts the directory and its separator off, because the parser takes a bare file name.
      ASSERT_TRUE(skinning::parseTemporaryKitName(path.substr(kDir.size() + 1), writer)) << testing::PrintToString(path);
      EXPECT_EQ(writer, kOwnId);
    }
    EXPECT_EQ(reported, gotOne ? 0u : kFileExists);
    EXPECT_EQ(files.entries.count(kTarget), gotOne ? 1u : 0u);
    // The planted files carry our own id, which would make them stale to a cleaning pass, so
    // keeping them all means none runs after the attempts.
    EXPECT_EQ(files.entries.size(), static_cast<std::size_t>(taken) + (gotOne ? 1 : 0)) << "theirs are all kept";
  }
}

// Which leftovers a writing start removes: exactly the temporary names whose
// writer is not running, its own id included; nothing else, however close.
TEST(EnsureKitFile, RemovesOnlyTheTemporaryFilesOfWritersThatAreGone) {
  const std::uint32_t dead = 77, alive = 88;
  // Covers both ends of the hex part, the short form and the largest 32-bit id.
  const std::vector<std::wstring> removed = {
      skinning::temporaryKitName(dead, 0),
      skinning::temporaryKitName(dead, 0xffffffffu),
      skinning::temporaryKitName(kOwnId, 1),  // an earlier process that had our id
      L"SkinKit.dll.77.tmp",               // the form without the hex part
      skinning::temporaryKitName(4294967295u, 5),
  };
  // Near misses differ in one detail: letter case, a leading zero, id 0, a sign, an id one above
  // the 32-bit maximum, upper-case hex, seven or nine hex digits, or an empty part.
  const std::vector<std::wstring> kept = {
      skinning::temporaryKitName(alive, 0),
      L"SkinKit.dll.88.tmp",
      L"skinkit.dll.77.tmp",
      L"SkinKit.dll.077.tmp",
      L"SkinKit.dll.0.tmp",
      L"SkinKit.dll.-77.tmp",
      L"SkinKit.dll.4294967296.tmp",
      L"SkinKit.dll.77.1234ABCD.tmp",
      L"SkinKit.dll.77.1234abc.tmp",
      L"SkinKit.dll.77.1234abcde.tmp",
      L"SkinKit.dll.77..tmp",
      L"SkinKit.dll..tmp",
      L"SkinKit.dll.77.tmp.tmp",
      L"SkinKit.dll.77.tmpx",
      L"SkinKit.dll.77 .tmp",
      L"SkinKit.dll.tmp",
      L"notes.txt",
      L"pinefort.exe",
  };
  FakeFileSystem files;
  // A leftover with kOwnId is still in the removed list, so our own id has to be judged stale
  // without regard to processRunning.
  files.runningProcesses = {alive, kOwnId};  // our own id is running: we are
  Folder expected;
  for (const auto& name : removed) files.entries[kDir + L"\\" + name] = Entry{false, text("old"), true};
  // Puts the same empty file into both maps, so a kept name that goes missing breaks the final
  // comparison.
  for (const auto& name : kept) expected[kDir + L"\\" + name] = files.entries[kDir + L"\\" + name] = Entry{};
  // The name fits a dead writer and namesMatching returns it, yet as a directory it has to stay.
  const std::wstring directoryNamedLikeOne = kDir + L"\\" + skinning::temporaryKitName(dead, 2);
  expected[directoryNamedLikeOne] = files.entries[directoryNamedLikeOne] = Entry{true, {}, false};
  files.entries[kDir + L"\\Other\\" + skinning::temporaryKitName(dead, 3)] = Entry{};  // another folder
  expected[kDir + L"\\Other\\" + skinning::temporaryKitName(dead, 3)] = Entry{};

  EXPECT_EQ(run(files), 0u);
  // Names from the removed list were never put into expected, so a single survivor makes the maps
  // differ.
  expected[kTarget] = Entry{false, kImage, true};
  EXPECT_EQ(files.entries, expected);
}

}  // namespace
