#include "browser/download_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace browser {
namespace {

TEST(OfferedFileName, KeepsAPlainNameOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"save.dat", "save.dat"},
      {"../../.bashrc", "bashrc"},
      {"C:\\Windows\\evil.exe", "evil.exe"},
      {"dir/\u5b58\u6863.zip", "\u5b58\u6863.zip"},
      {std::string("a\x01\n" "b.txt"), "ab.txt"},
      {"  .hidden ", "hidden"},
      {"", "\u4e0b\u8f7d"},
      {"..", "\u4e0b\u8f7d"},
      {"folder/", "\u4e0b\u8f7d"},
  };
  for (const Case& c : cases) EXPECT_EQ(offeredFileName(c.in), c.out) << c.in;
}

TEST(OfferedFileName, CutsLongNamesAtACharacter) {
  std::string longName;
  for (int i = 0; i < 100; ++i) longName += "\u4e2d";  // 3 bytes each
  const std::string offered = offeredFileName(longName);
  EXPECT_LE(offered.size(), 200u);
  EXPECT_EQ(offered.size() % 3, 0u);
}

TEST(TemporaryDownloadPath, HiddenBesideTheDestinationAndFree) {
  std::set<std::string> taken;
  const auto exists = [&](const std::string& path) { return taken.count(path) > 0; };
  EXPECT_EQ(temporaryDownloadPath("/home/p/Downloads/save.dat", exists), "/home/p/Downloads/.save.dat.part");
  taken = {"/d/.a.part", "/d/.a.1.part"};
  EXPECT_EQ(temporaryDownloadPath("/d/a", exists), "/d/.a.2.part");
  EXPECT_EQ(temporaryDownloadPath("/d/a", [](const std::string&) { return true; }), "");
}

}  // namespace
}  // namespace browser
