#include "browser/pane_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_writer.h"

namespace browser {
namespace {

// A marker value that no loader default equals, so "left unchanged" is visible.
PaneSettings marker() {
  PaneSettings s;
  s.textSize = 77;
  s.offline = 66;
  s.silent = 55;
  s.address = "unchanged";
  return s;
}

void expectUnchanged(const PaneSettings& s) {
  const PaneSettings m = marker();
  EXPECT_EQ(s.textSize, m.textSize);
  EXPECT_EQ(s.offline, m.offline);
  EXPECT_EQ(s.silent, m.silent);
  EXPECT_EQ(s.address, m.address);
}

// Raw block with every field under the test's control.
std::vector<std::uint8_t> block(std::uint32_t version, std::int32_t textSize, std::int32_t offline,
                                std::int32_t silent, std::int32_t length, const std::string& bytes) {
  base::ByteWriter w;
  w.u32(version);
  w.i32(textSize);
  w.i32(offline);
  w.i32(silent);
  w.i32(length);
  w.text(bytes);
  return w.take();
}

TEST(PaneSettingsDefaults, AreMiddleTextOnlineNotSilentNoAddress) {
  PaneSettings s;
  EXPECT_EQ(s.textSize, 2);
  EXPECT_EQ(s.offline, 0);
  EXPECT_EQ(s.silent, 0);
  EXPECT_TRUE(s.address.empty());
}

struct LoadCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  SettingsError expected;
};

TEST(LoadPaneSettings, TableOfGoodAndDamagedBlocks) {
  const std::string gbk = "\xcb\xc9\xb9\xfb\xb1\xa4";  // 松果堡 in GBK
  const LoadCase cases[] = {
      {"version 0", block(0, 3, 1, 1, 4, "abcd"), SettingsError::None},
      {"version 1", block(1, 3, 1, 1, 4, "abcd"), SettingsError::None},
      {"version 2", block(2, 3, 1, 1, 4, "abcd"), SettingsError::UnsupportedVersion},
      {"version -1", block(0xFFFFFFFFu, 3, 1, 1, 4, "abcd"), SettingsError::UnsupportedVersion},
      {"version 0x80000000", block(0x80000000u, 3, 1, 1, 4, "abcd"), SettingsError::UnsupportedVersion},
      {"empty address", block(1, 2, 0, 0, 0, ""), SettingsError::None},
      {"code page bytes kept as they are", block(1, 2, 0, 0, 6, gbk), SettingsError::None},
      {"length one past the end", block(1, 2, 0, 0, 5, "abcd"), SettingsError::EndsEarly},
      {"length far past the end", block(1, 2, 0, 0, 0x7FFFFFFF, "abcd"), SettingsError::EndsEarly},
      {"negative length", block(1, 2, 0, 0, -1, "abcd"), SettingsError::EndsEarly},
      {"most negative length", block(1, 2, 0, 0, INT32_MIN, ""), SettingsError::EndsEarly},
      {"trailing bytes after the address", block(1, 2, 0, 0, 2, "abcd"), SettingsError::None},
      {"nothing at all", {}, SettingsError::EndsEarly},
      // The version is checked as soon as it is read, before the rest is missed.
      {"bad version in a short block", {5, 0, 0, 0}, SettingsError::UnsupportedVersion},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    PaneSettings s = marker();
    EXPECT_EQ(loadPaneSettings(c.bytes.data(), c.bytes.size(), s), c.expected);
    if (c.expected != SettingsError::None) expectUnchanged(s);
  }
}

TEST(LoadPaneSettings, ReadsEveryField) {
  const auto bytes = block(1, -3, 1, 7, 18, "http://h/pinefort/");
  PaneSettings s = marker();
  ASSERT_EQ(loadPaneSettings(bytes.data(), bytes.size(), s), SettingsError::None);
  EXPECT_EQ(s.textSize, -3);  // kept as stored; clamped only when applied
  EXPECT_EQ(s.offline, 1);
  EXPECT_EQ(s.silent, 7);
  EXPECT_EQ(s.address, "http://h/pinefort/");
}

TEST(LoadPaneSettings, EmptyAddressReplacesAnEarlierOne) {
  const auto bytes = block(1, 2, 0, 0, 0, "");
  PaneSettings s = marker();
  ASSERT_EQ(loadPaneSettings(bytes.data(), bytes.size(), s), SettingsError::None);
  EXPECT_TRUE(s.address.empty());
}

TEST(LoadPaneSettings, EveryTruncationEndsEarlyAndLeavesSettingsAlone) {
  const auto full = block(1, 4, 1, 0, 18, "http://h/pinefort/");
  for (std::size_t size = 0; size < full.size(); ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    PaneSettings s = marker();
    EXPECT_EQ(loadPaneSettings(full.data(), size, s), SettingsError::EndsEarly);
    expectUnchanged(s);
  }
}

TEST(LoadPaneSettings, NullDataIsAnEmptyBlock) {
  PaneSettings s = marker();
  EXPECT_EQ(loadPaneSettings(nullptr, 20, s), SettingsError::EndsEarly);
  expectUnchanged(s);
}

TEST(ClampTextSize, BringsValuesIntoZeroToFour) {
  const struct {
    std::int32_t in, out;
  } cases[] = {{-5, 0}, {-1, 0}, {0, 0}, {2, 2}, {4, 4}, {5, 4}, {9, 4}, {INT32_MIN, 0}, {INT32_MAX, 4}};
  for (const auto& c : cases) EXPECT_EQ(clampTextSize(c.in), c.out) << "input " << c.in;
}

TEST(StorePaneSettings, RoundTripsThroughLoad) {
  PaneSettings original;
  original.textSize = 4;
  original.offline = 1;
  original.silent = -2;
  original.address = std::string("http://127.0.0.1:18471/pinefort/\0x", 34);  // an embedded NUL survives
  const auto bytes = storePaneSettings(original);
  EXPECT_EQ(bytes.size(), 20u + original.address.size());

  PaneSettings loaded = marker();
  ASSERT_EQ(loadPaneSettings(bytes.data(), bytes.size(), loaded), SettingsError::None);
  EXPECT_EQ(loaded.textSize, original.textSize);
  EXPECT_EQ(loaded.offline, original.offline);
  EXPECT_EQ(loaded.silent, original.silent);
  EXPECT_EQ(loaded.address, original.address);
}

TEST(StorePaneSettings, WritesTheVersionItIsGiven) {
  const auto bytes = storePaneSettings(PaneSettings{}, 2);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 2);
  PaneSettings s = marker();
  EXPECT_EQ(loadPaneSettings(bytes.data(), bytes.size(), s), SettingsError::UnsupportedVersion);
}

}  // namespace
}  // namespace browser
