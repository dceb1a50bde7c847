// What the kit is handed: a recording library placed as SkinKit.dll writes
// down the call it received.
#include <gtest/gtest.h>

#include <string>

#include "support/program_folder.h"
#include "support/program_start.h"

namespace harness {
namespace {

std::string callLine(const Bytes& skin, bool null) {
  const std::size_t count = null ? 0 : skin.size();
  return "count=" + std::to_string(count) + " password= passwordNull=0 hue=0 sat=0 val=0 null=" +
         (null ? "1" : "0") + " header=" + (null ? "0,0" : "1," + std::to_string(count)) + "\n";
}

std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(SkinHandoff, StartupHandsSkinTenAndItsByteCount) {
  ProgramFolder folder;
  const std::wstring program = folder.put(windowsPathOf(SKINTEST_PROGRAM), L"program.exe");
  folder.put(windowsPathOf(SKINTEST_RECORDER_KIT), L"SkinKit.dll");
  const StartOutcome start = startProgram(program);
  EXPECT_EQ(start.exitCode, 0u);

  const Bytes skinTen = readBytes(windowsPathOf(SKINTEST_SKIN_TEN));
  const Bytes received = readBytes(folder / L"received-skin.bin");
  EXPECT_EQ(textOf(readBytes(folder / L"received-call.txt")), callLine(skinTen, false));
  EXPECT_TRUE(received == skinTen) << "the bytes handed over are not entry 10";
  EXPECT_EQ(textOf(received).substr(0, 4), ".SKN");
}

// Another skin number, through the second program that links the library.
TEST(SkinHandoff, NumbersOutsideTheCatalogueHandNothing) {
  for (const wchar_t* number : {L"0", L"34", L"-1"}) {
    SCOPED_TRACE(std::string(number, number + wcslen(number)));
    {
      ProgramFolder folder;
      const std::wstring host = folder.put(windowsPathOf(SKINTEST_HOST), L"host.exe");
      folder.put(windowsPathOf(SKINTEST_RECORDER_KIT), L"SkinKit.dll");
      const StartOutcome start = startProgram(host, number);
      EXPECT_EQ(start.exitCode, 0u);
      EXPECT_EQ(textOf(readBytes(folder / L"received-call.txt")), callLine({}, true));
      EXPECT_EQ(textOf(readBytes(folder / L"host-result.txt")), "allocations=0 alive=0\n");
    }
    {  // with no library there yet, the carried one is still written and loaded
      ProgramFolder folder;
      const std::wstring host = folder.put(windowsPathOf(SKINTEST_HOST), L"host.exe");
      const StartOutcome start = startProgram(host, number);
      EXPECT_EQ(start.exitCode, 0u);
      EXPECT_FALSE(start.errorBox);
      EXPECT_EQ(readBytes(folder.kitPath()), readBytes(windowsPathOf(SKINTEST_BUILT_KIT)));
    }
  }
}

TEST(SkinHandoff, EntriesAreHandedAsCopiesFreedRightAfterTheCall) {
  const struct {
    const wchar_t* number;
    const char* file;
  } entries[] = {{L"1", SKINTEST_SKIN_ONE}, {L"10", SKINTEST_SKIN_TEN}, {L"33", SKINTEST_SKIN_THIRTY_THREE}};
  for (const auto& entry : entries) {
    SCOPED_TRACE(std::string(entry.number, entry.number + wcslen(entry.number)));
    ProgramFolder folder;
    const std::wstring host = folder.put(windowsPathOf(SKINTEST_HOST), L"host.exe");
    folder.put(windowsPathOf(SKINTEST_RECORDER_KIT), L"SkinKit.dll");
    EXPECT_EQ(startProgram(host, entry.number).exitCode, 0u);
    const Bytes skin = readBytes(windowsPathOf(entry.file));
    EXPECT_EQ(textOf(readBytes(folder / L"received-call.txt")), callLine(skin, false));
    EXPECT_TRUE(readBytes(folder / L"received-skin.bin") == skin);
    EXPECT_EQ(textOf(readBytes(folder / L"host-result.txt")), "allocations=1 alive=0\n");
  }
}

}  // namespace
}  // namespace harness
