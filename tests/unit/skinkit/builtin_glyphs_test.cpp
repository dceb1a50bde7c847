#include "skinkit/builtin_glyphs.h"

#include <gtest/gtest.h>

namespace skinkit::frame {
namespace {

int at(const Glyph& g, int x, int y) { return g.coverage[static_cast<std::size_t>(y) * g.width + x]; }

TEST(BuiltinGlyphs, ShapesCoverTheirStrokesAndNothingElse) {
  const Glyph close = builtinGlyph(GlyphId::Close, 10, 1);
  ASSERT_EQ(close.coverage.size(), 100u);
  EXPECT_GT(at(close, 0, 0), 200);   // both diagonals
  EXPECT_GT(at(close, 9, 0), 200);
  EXPECT_GT(at(close, 4, 4), 128);
  EXPECT_EQ(at(close, 5, 0), 0);     // between the arms

  const Glyph minimise = builtinGlyph(GlyphId::Minimise, 10, 1);
  EXPECT_GT(at(minimise, 5, 4) + at(minimise, 5, 5), 200);
  EXPECT_EQ(at(minimise, 5, 0), 0);

  const Glyph maximise = builtinGlyph(GlyphId::Maximise, 10, 1);
  EXPECT_GT(at(maximise, 5, 0), 200);
  EXPECT_GT(at(maximise, 0, 5), 200);
  EXPECT_EQ(at(maximise, 5, 5), 0);  // hollow
}

TEST(BuiltinGlyphs, OutOfRangeSizesAreClamped) {
  EXPECT_EQ(builtinGlyph(GlyphId::Close, 0, 0).width, 1);
  EXPECT_EQ(builtinGlyph(GlyphId::Restore, 1000, 3).width, 256);
  EXPECT_EQ(builtinGlyph(GlyphId::Count, 8, 1).coverage, std::vector<std::uint8_t>(64, 0));
}

TEST(ScaleGlyph, GrowsWithTheDpiAndKeepsTheShape) {
  Glyph bar;
  bar.width = bar.height = 10;
  bar.coverage.assign(100, 0);
  for (int x = 0; x < 10; ++x) bar.coverage[4 * 10 + x] = bar.coverage[5 * 10 + x] = 255;

  EXPECT_EQ(scaleGlyph(bar, 96).coverage, bar.coverage);
  const Glyph big = scaleGlyph(bar, 192);
  ASSERT_EQ(big.width, 20);
  ASSERT_EQ(big.height, 20);
  for (int y : {8, 9, 10, 11}) EXPECT_EQ(at(big, 7, y), 255) << y;
  EXPECT_EQ(at(big, 7, 6), 0);
  EXPECT_EQ(at(big, 7, 13), 0);
  const Glyph mid = scaleGlyph(bar, 144);  // 15 x 15: the bar's edges are blended
  ASSERT_EQ(mid.width, 15);
  EXPECT_EQ(at(mid, 7, 7), 255);
  EXPECT_GT(at(mid, 7, 6), 0);
  EXPECT_LT(at(mid, 7, 5), 255);

  Glyph broken = bar;
  broken.coverage.resize(10);  // fewer bytes than its size says: left as it is, never read past
  EXPECT_EQ(scaleGlyph(broken, 192).width, 10);
}

}  // namespace
}  // namespace skinkit::frame
