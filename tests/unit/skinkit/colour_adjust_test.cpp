#include "skinkit/colour_adjust.h"

#include <gtest/gtest.h>

namespace {

using skinkit::adjustColour;
using skinkit::Colour;
using skinkit::Hsv;

TEST(ColourAdjust, Table) {
  struct Case {
    const char* what;
    Colour in;
    Hsv hsv;
    Colour out;
  } cases[] = {
      {"hue +120 turns red green", 0xFF0000, {120, 0, 0}, 0x00FF00},
      {"hue -120 turns red blue", 0xFF0000, {-120, 0, 0}, 0x0000FF},
      {"hue 180 turns red cyan", 0xFF0000, {180, 0, 0}, 0x00FFFF},
      {"hue -180 is the same turn", 0xFF0000, {-180, 0, 0}, 0x00FFFF},
      {"hue 180 of a mixed colour", 0x336699, {180, 0, 0}, 0x996633},
      {"hue +120 wraps past 360", 0x0000FF, {120, 0, 0}, 0xFF0000},
      {"saturation -100 gives the grey of the same value", 0x336699, {0, -100, 0}, 0x999999},
      {"saturation +100 gives the pure hue", 0x4080C0, {0, 100, 0}, 0x0060C0},
      {"saturation +100 leaves a grey grey", 0x808080, {0, 100, 0}, 0x808080},
      {"value -100 gives black", 0x336699, {0, 0, -100}, 0x000000},
      {"value +100 gives full brightness", 0x336699, {0, 0, 100}, 0x55AAFF},
      {"value -50 halves", 0xC80000, {0, 0, -50}, 0x640000},
      {"a grey does not change hue", 0x777777, {90, 0, 0}, 0x777777},
      {"no adjustment keeps the colour", 0x123456, {0, 0, 0}, 0x123456},
      {"no adjustment drops stray high bits", 0xAB123456, {0, 0, 0}, 0x123456},
      {"out-of-range input is clamped first", 0xFF0000, {480, 0, 0}, 0x00FFFF},
      {"out-of-range value is clamped first", 0x336699, {0, 0, -250}, 0x000000},
  };
  for (const Case& c : cases) EXPECT_EQ(adjustColour(c.in, c.hsv), c.out) << c.what;
}

TEST(ColourAdjust, ClampsEachComponentIntoItsRange) {
  const Hsv high = skinkit::clampHsv({500, 300, 101});
  EXPECT_EQ(high.hue, 180);
  EXPECT_EQ(high.saturation, 100);
  EXPECT_EQ(high.value, 100);
  const Hsv low = skinkit::clampHsv({-181, -101, -1000});
  EXPECT_EQ(low.hue, -180);
  EXPECT_EQ(low.saturation, -100);
  EXPECT_EQ(low.value, -100);
  const Hsv inside = skinkit::clampHsv({-45, 20, -7});
  EXPECT_EQ(inside.hue, -45);
  EXPECT_EQ(inside.saturation, 20);
  EXPECT_EQ(inside.value, -7);
}

TEST(ColourAdjust, SkinKeepsShapesAndTextureStaysPremultiplied) {
  skinkit::Skin skin;
  skin.palette.fill(0xFF0000);
  skin.glyphs[0] = {2, 1, {0, 255}};
  skin.captionTexture = {3, 1, {0x80800000, 0x00000000, 0xFF336699}};
  const skinkit::Skin out = skinkit::adjustSkin(skin, {120, 0, 0});
  for (Colour c : out.palette) EXPECT_EQ(c, 0x00FF00u);
  EXPECT_EQ(out.glyphs, skin.glyphs);
  EXPECT_EQ(out.metrics, skin.metrics);
  ASSERT_EQ(out.captionTexture.pixels.size(), 3u);
  EXPECT_EQ(out.captionTexture.pixels[0], 0x80008000u);  // half-transparent red becomes half-transparent green
  EXPECT_EQ(out.captionTexture.pixels[1], 0u);
  EXPECT_EQ(out.captionTexture.pixels[2], 0xFF000000u | adjustColour(0x336699, {120, 0, 0}));

  const skinkit::Skin brighter = skinkit::adjustSkin(skin, {0, 0, 100});
  for (std::uint32_t p : brighter.captionTexture.pixels) {
    const std::uint32_t a = p >> 24;
    EXPECT_LE((p >> 16) & 0xFF, a);
    EXPECT_LE((p >> 8) & 0xFF, a);
    EXPECT_LE(p & 0xFF, a);
  }
}

}  // namespace
