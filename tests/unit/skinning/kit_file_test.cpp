#include "skinning/kit_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Entry {
  bool directory = false;
  Bytes bytes;
  bool hidden = false;
  bool operator==(const Entry& o) const {
    return directory == o.directory && bytes == o.bytes && hidden == o.hidden;
  }
};
using Folder = std::map<std::wstring, Entry>;

Bytes text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

// An in-memory folder with the faults a real disk can have.
class FakeFileSystem : public skin::KitFileSystem {
 public:
  Folder entries;
  bool creationFails = false;       // read-only folder, no rights
  std::size_t spaceLeft = SIZE_MAX;  // bytes the disk can still take
  bool flushFails = false;
  std::function<void(FakeFileSystem&)> beforeMove;  // a second writer racing us
  std::vector<std::wstring> calls;

  bool exists(const std::wstring& path) override {
    calls.push_back(L"exists " + path);
    return entries.count(path) != 0;
  }
  skin::WriteOutcome writeNewFile(const std::wstring& path, skin::ByteSpan bytes) override {
    calls.push_back(L"write " + path);
    if (creationFails || entries.count(path)) return skin::WriteOutcome::notCreated;
    Entry& file = entries[path];
    const std::size_t fits = bytes.size < spaceLeft ? bytes.size : spaceLeft;
    file.bytes.assign(bytes.data, bytes.data + fits);
    spaceLeft -= fits;
    if (fits < bytes.size || flushFails) return skin::WriteOutcome::failedAfterCreate;
    return skin::WriteOutcome::written;
  }
  bool moveNoReplace(const std::wstring& from, const std::wstring& to) override {
    calls.push_back(L"move " + from + L" " + to);
    if (beforeMove) beforeMove(*this);
    if (!entries.count(from) || entries.count(to)) return false;
    entries[to] = entries[from];
    entries.erase(from);
    return true;
  }
  void removeFile(const std::wstring& path) override {
    calls.push_back(L"remove " + path);
    entries.erase(path);
  }
  void makeHidden(const std::wstring& path) override {
    calls.push_back(L"hide " + path);
    auto it = entries.find(path);
    if (it != entries.end()) it->second.hidden = true;
  }
};

const std::wstring kDir = L"C:\\Games\\Pinefort";
const std::wstring kTarget = kDir + L"\\SkinKit.dll";
const std::wstring kTemp = kDir + L"\\SkinKit.dll.4242.tmp";
const Bytes kImage = text("MZ the carried library image");

void run(FakeFileSystem& files) {
  skin::ensureKitFile(files, kDir, L"4242", {kImage.data(), static_cast<std::uint32_t>(kImage.size())});
}

TEST(EnsureKitFile, DecidesWhatEndsUpInTheFolder) {
  const Entry ours{false, kImage, true};
  const Entry theirs{false, text("another library"), false};
  const Entry folder{true, {}, false};
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> arrange;
    Folder after;
  };
  const Case cases[] = {
      {"empty folder: the image is written whole and hidden", [](FakeFileSystem&) {},
       {{kTarget, ours}}},
      {"a file of that name stays as it is",
       [&](FakeFileSystem& f) { f.entries[kTarget] = theirs; }, {{kTarget, theirs}}},
      {"a zero-length file counts as present",
       [](FakeFileSystem& f) { f.entries[kTarget] = Entry{}; }, {{kTarget, Entry{}}}},
      {"a directory of that name counts as present",
       [&](FakeFileSystem& f) { f.entries[kTarget] = folder; }, {{kTarget, folder}}},
      {"a folder where nothing can be created stays empty",
       [](FakeFileSystem& f) { f.creationFails = true; }, {}},
      {"disk full midway: the partial temporary file is removed",
       [](FakeFileSystem& f) { f.spaceLeft = 5; }, {}},
      {"disk full at once: nothing is left",
       [](FakeFileSystem& f) { f.spaceLeft = 0; }, {}},
      {"flushing fails: the temporary file is removed",
       [](FakeFileSystem& f) { f.flushFails = true; }, {}},
      {"the library appears while we write: theirs is kept, ours removed",
       [&](FakeFileSystem& f) { f.beforeMove = [&](FakeFileSystem& g) { g.entries[kTarget] = theirs; }; },
       {{kTarget, theirs}}},
      {"a stale file with our temporary name is not ours to remove",
       [&](FakeFileSystem& f) { f.entries[kTemp] = theirs; }, {{kTemp, theirs}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFileSystem files;
    c.arrange(files);
    run(files);
    EXPECT_EQ(files.entries, c.after);
  }
}

TEST(EnsureKitFile, PresentEntryIsOnlyTested) {
  FakeFileSystem files;
  files.entries[kTarget] = Entry{};
  run(files);
  EXPECT_EQ(files.calls, std::vector<std::wstring>{L"exists " + kTarget});
}

TEST(EnsureKitFile, WritesBesideTheTargetThenMovesThenHides) {
  FakeFileSystem files;
  run(files);
  const std::vector<std::wstring> expected = {
      L"exists " + kTarget, L"write " + kTemp, L"move " + kTemp + L" " + kTarget, L"hide " + kTarget};
  EXPECT_EQ(files.calls, expected);
}

TEST(EnsureKitFile, FailedMoveSetsNoAttributes) {
  FakeFileSystem files;
  files.beforeMove = [](FakeFileSystem& f) { f.entries[kTarget] = Entry{}; };
  run(files);
  EXPECT_FALSE(files.entries.at(kTarget).hidden);
  EXPECT_EQ(files.calls.back(), L"remove " + kTemp);
}

TEST(EnsureKitFile, ProgramInADriveRootGetsOneSeparator) {
  FakeFileSystem files;
  skin::ensureKitFile(files, L"C:", L"7", {kImage.data(), static_cast<std::uint32_t>(kImage.size())});
  ASSERT_EQ(files.entries.size(), 1u);
  EXPECT_EQ(files.entries.begin()->first, L"C:\\SkinKit.dll");
}

}  // namespace
