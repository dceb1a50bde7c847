#include "browser/rendering_memory.h"

#include <gtest/gtest.h>

#include <string>

namespace browser {
namespace {

TEST(RenderingMemory, WhatIsWrittenReadsBack) {
  RenderingMemory memory;
  memory.engineVersion = "2.50.6";
  const std::string text = formatRenderingMemory(memory);
  EXPECT_EQ(text, "format=1\ncompositing=off\nwebkitgtk=2.50.6\n");
  RenderingMemory read;
  ASSERT_TRUE(parseRenderingMemory(text, read));
  EXPECT_EQ(read.engineVersion, "2.50.6");
}

TEST(RenderingMemory, DamagedFilesAreRefusedAndLeaveTheResultAlone) {
  const std::string good = "format=1\ncompositing=off\nwebkitgtk=2.50.6\n";
  const std::string damaged[] = {
      "",
      "format=1\n",
      good.substr(0, good.size() - 1),  // cut short: no final newline
      good.substr(0, 20),
      "format=2\ncompositing=off\nwebkitgtk=2.50.6\n",
      "format=1\ncompositing=on\nwebkitgtk=2.50.6\n",
      "format=1\ncompositing=off\nwebkitgtk=\n",
      "format=1\ncompositing=off\nwebkitgtk=2.50.6 \n",
      "format=1\ncompositing=off\nwebkitgtk=.2\n",
      "format=1\ncompositing=off\nwebkitgtk=2.50.6\nmore=1\n",
      "format=1\r\ncompositing=off\r\nwebkitgtk=2.50.6\r\n",
      std::string("format=1\ncompositing=off\nwebkitgtk=2.5\0" "0\n", 41),
      "format=1\ncompositing=off\nwebkitgtk=" + std::string(5000, '1') + "\n",
  };
  for (const std::string& text : damaged) {
    RenderingMemory memory;
    memory.engineVersion = "untouched";
    EXPECT_FALSE(parseRenderingMemory(text, memory)) << ::testing::PrintToString(text);
    EXPECT_EQ(memory.engineVersion, "untouched");
  }
}

TEST(RenderingMemory, AnUpdatedEngineGetsTheAcceleratedPathAgain) {
  RenderingMemory memory;
  memory.engineVersion = "2.50.6";
  EXPECT_TRUE(rememberedFailureApplies(memory, "2.50.6"));
  EXPECT_FALSE(rememberedFailureApplies(memory, "2.50.7"));
}

}  // namespace
}  // namespace browser
