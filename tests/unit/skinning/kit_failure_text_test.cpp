/*
 * Compares whole messages from kitFailureMessage: a fixed first line, then one line for the load's
 * reason and one for the write's, each left out when that reason is empty.
 */
#include "skinning/kit_failure_text.h"

#include <gtest/gtest.h>

namespace {

// Every expected text begins with this, so a change of wording in the message fails all cases.
const std::wstring kNames = L"找不到动态链接库“SkinKit.dll”或其中的入口“SkinKit_AttachMemory”。";

TEST(KitFailureMessage, NamesTheLibraryAndEntryThenGivesTheSystemsReasons) {
  struct Case {
    const char* name;
    skinning::SystemReason load, write;
    std::wstring expected;
  };
  // Codes are printed in decimal: 0x20000001 becomes 536870913. A text of nothing but a line break
  // counts as no text, leaving only the code.
  const Case cases[] = {
      {"no reason known", {}, {}, kNames},
      {"the load's reason, its line break dropped",
       {126, L"The specified module could not be found.\r\n"}, {},
       kNames + L"\n载入失败：The specified module could not be found.（错误代码 126）"},
      {"the file's name for the system's placeholder",
       {193, L"%1 is not a valid Win32 application. \r\n"}, {},
       kNames + L"\n载入失败：SkinKit.dll is not a valid Win32 application.（错误代码 193）"},
      {"a failed write adds its own line",
       {126, L"Module not found.\r\n"}, {5, L"Access denied.\r\n"},
       kNames + L"\n载入失败：Module not found.（错误代码 126）\n写入失败：Access denied.（错误代码 5）"},
      {"a code the system has no text for",
       {0x20000001, L""}, {112, L"\r\n"},
       kNames + L"\n载入失败：错误代码 536870913\n写入失败：错误代码 112"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(skinning::kitFailureMessage(c.load, c.write), c.expected);
  }
}

}  // namespace
