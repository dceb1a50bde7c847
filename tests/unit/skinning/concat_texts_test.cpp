/*
 * Checks concatTexts against a table: parts join in order with no separator added, a null adds
 * nothing wherever it stands, and an empty list gives an empty text.
 */
#include "skinning/concat_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ConcatTexts, JoinsPartsInOrderAndTreatsNullAsEmpty) {
  struct Case {
    // Does not own its elements; initialising cases directly from braces keeps each backing array
    // alive as long as cases.
    std::initializer_list<const wchar_t*> parts;
    const wchar_t* joined;
  };
  const Case cases[] = {
      {{L"C:\\Games\\Pinefort", L"\\SkinKit.dll"}, L"C:\\Games\\Pinefort\\SkinKit.dll"},
      {{L"C:", L"\\SkinKit.dll"}, L"C:\\SkinKit.dll"},
      {{L"", L"\\SkinKit.dll"}, L"\\SkinKit.dll"},
      {{nullptr, L"\\SkinKit.dll"}, L"\\SkinKit.dll"},
      {{L"a", nullptr, L"b", nullptr}, L"ab"},
      {{nullptr, nullptr}, L""},
      {{}, L""},
      {{L"\u677e\u679c", L"\u5821"}, L"\u677e\u679c\u5821"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skinning::concatTexts(c.parts), c.joined);
  }
}

}  // namespace
