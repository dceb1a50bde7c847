#include "skinning/temporary_kit_name.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// What is parsed back is what was written, at the ends of both ranges.
TEST(TemporaryKitName, ParsesBackWhatItNames) {
  struct Case {
    std::uint32_t id, unique;
    const wchar_t* name;
  };
  const Case cases[] = {
      {1, 0, L"SkinKit.dll.1.00000000.tmp"},
      {4242, 0x1234abcd, L"SkinKit.dll.4242.1234abcd.tmp"},
      {4294967295u, 0xffffffffu, L"SkinKit.dll.4294967295.ffffffff.tmp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skinning::temporaryKitName(c.id, c.unique), c.name);
    std::uint32_t id = 0;
    EXPECT_TRUE(skinning::parseTemporaryKitName(c.name, id)) << testing::PrintToString(c.name);
    EXPECT_EQ(id, c.id);
  }
}

}  // namespace
