// The look a skin lays over its palette: ramps, frame texture, caption text
// passes and glyph emboss, as the shared painter draws them.
#include <gtest/gtest.h>

#include <vector>

#include "skinkit/colour_adjust.h"
#include "skinkit/frame_render.h"
#include "skinkit/skin_format.h"
#include "skinkit/skin_reader.h"
#include "skinkit/skin_writer.h"
#include "skinkit/pixel_canvas.h"

namespace {

using skinkit::Gradient;
using skinkit::GradientDirection;
using skinkit::Paint;
using skinkit::Skin;
using skinkit::Surface;
using skinkit::paint::PixelCanvas;

struct Buffer {
  Buffer(int w, int h, std::uint32_t fill) : width(w), pixels(static_cast<std::size_t>(w) * h, fill) {}
  PixelCanvas canvas() { return PixelCanvas(pixels.data(), width, static_cast<int>(pixels.size()) / width, width); }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  int width;
  std::vector<std::uint32_t> pixels;
};

Gradient ramp(GradientDirection d, std::vector<skinkit::GradientStop> stops) { return {d, std::move(stops)}; }

TEST(GradientAt, HitsEveryStopAndInterpolatesBetween) {
  const Gradient g = ramp(GradientDirection::Vertical, {{0, 0xFF000000u}, {128, 0xFFFF0000u}, {255, 0x000000FFu}});
  struct Case {
    int i, steps;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0, 256, 0xFF000000u},  {128, 256, 0xFFFF0000u}, {255, 256, 0x000000FFu}, {64, 256, 0xFF800000u},
      {0, 1, 0xFF000000u},    {-5, 10, 0xFF000000u},   {99, 10, 0x000000FFu},   {9, 10, 0x000000FFu},
  };
  for (const Case& c : cases) EXPECT_EQ(skinkit::paint::gradientAt(g, c.i, c.steps), c.expected) << c.i;
}

TEST(OverlayGradient, RunsAlongItsDirectionOverTheWholeRectEvenWhenClipped) {
  const Gradient down = ramp(GradientDirection::Vertical, {{0, 0xFFFFFFFFu}, {255, 0xFF000000u}});
  Buffer b(4, 3, 0x123456);
  PixelCanvas c = b.canvas();
  c.setClip({0, 1, 4, 3});
  c.overlayGradient({0, 0, 4, 3}, down);
  EXPECT_EQ(b.at(0, 0), 0x123456u);  // clipped away
  EXPECT_EQ(b.at(3, 1), 0x808080u);  // the middle row of three, as in the whole rect
  EXPECT_EQ(b.at(2, 2), 0x000000u);

  const Gradient across = ramp(GradientDirection::Horizontal, {{0, 0x00FFFFFFu}, {255, 0x80FFFFFFu}});
  Buffer h(3, 2, 0x000000);
  PixelCanvas hc = h.canvas();
  hc.overlayGradient({0, 0, 3, 2}, across);
  EXPECT_EQ(h.at(0, 1), 0x000000u);  // alpha 0 leaves the pixel
  EXPECT_EQ(h.at(2, 0), 0x808080u);  // half-way to white
  EXPECT_EQ(h.at(1, 0), h.at(1, 1));
}

TEST(OverlayGradient, IgnoresEmptyAndInvertedInput) {
  Buffer b(2, 2, 0x111111);
  PixelCanvas c = b.canvas();
  c.overlayGradient({0, 0, 2, 2}, Gradient{});
  c.overlayGradient({2, 2, 0, 0}, ramp(GradientDirection::Vertical, {{0, 0xFFFFFFFFu}, {255, 0xFFFFFFFFu}}));
  c.overlayGradient({-1000000, -1000000, 1000000, 1000000},
                    ramp(GradientDirection::Horizontal, {{0, 0xFF010203u}, {255, 0xFF010203u}}));
  for (std::uint32_t p : b.pixels) EXPECT_EQ(p, 0x010203u);
}

Skin flatSkin() {
  Skin s;
  for (std::size_t i = 0; i < skinkit::kPaintCount; ++i) s.palette[i] = 0x101010 * (i % 15);
  s.palette[static_cast<std::size_t>(Paint::BorderActive)] = 0x204060;
  s.palette[static_cast<std::size_t>(Paint::ButtonFace)] = 0x808080;
  return s;
}

TEST(SkinLook, FrameRampIsLaidInWindowCoordinatesSoTheStripsJoin) {
  Skin skin = flatSkin();
  EXPECT_TRUE(skinkit::paint::frameIsPlain(skin));
  skin.look.overlays[static_cast<std::size_t>(Surface::FrameActive)] =
      ramp(GradientDirection::Horizontal, {{0, 0xFF000000u}, {255, 0xFFFFFFFFu}});
  EXPECT_FALSE(skinkit::paint::frameIsPlain(skin));
  skinkit::frame::FrameStyle style;
  const auto layout = skinkit::frame::layoutFrame(256, 120, skinkit::frame::scaleMetrics(skin.metrics, 96), style);
  Buffer b(256, 120, 0xABCDEF);
  PixelCanvas c = b.canvas();
  skinkit::paint::paintBorders(c, skin, layout, true);
  // Left strip dark, right strip light, the bottom strip running between.
  EXPECT_EQ(b.at(0, 100), 0x000000u);
  EXPECT_EQ(b.at(255, 100), 0xFFFFFFu);
  EXPECT_EQ(b.at(128, 119), skinkit::paint::gradientAt(skin.look.overlay(Surface::FrameActive), 128, 256) & 0xFFFFFF);
  EXPECT_EQ(b.at(128, 60), 0xABCDEFu) << "the client area is left alone";
  // The inactive frame has no ramp: the plain border colour.
  skinkit::paint::paintBorders(c, skin, layout, false);
  EXPECT_EQ(b.at(0, 100), skin.colour(Paint::BorderInactive));
}

TEST(SkinLook, EachStripAloneHasThePixelsItHasInTheWindow) {
  Skin skin = flatSkin();
  skin.look.overlays[static_cast<std::size_t>(Surface::FrameActive)] =
      ramp(GradientDirection::Vertical, {{0, 0x40FFFFFFu}, {100, 0xC0000000u}, {255, 0x10FF8000u}});
  skin.look.frameTexture = {3, 2, {0x80402010u, 0, 0xFF0A0B0Cu, 0x20101010u, 0x80402010u, 0}};
  skin.metrics.borderWidth = 7;
  skinkit::frame::FrameStyle style;
  const auto layout = skinkit::frame::layoutFrame(301, 157, skinkit::frame::scaleMetrics(skin.metrics, 96), style);
  Buffer whole(301, 157, 0);
  PixelCanvas wc = whole.canvas();
  skinkit::paint::paintBorders(wc, skin, layout, true);
  for (const auto& strip : skinkit::paint::borderStrips(layout)) {
    ASSERT_FALSE(strip.empty());
    Buffer own(strip.width(), strip.height(), 0);
    PixelCanvas oc = own.canvas();
    skinkit::paint::paintBorderStrip(oc, skin, layout, true, strip);
    for (int y = 0; y < strip.height(); ++y)
      for (int x = 0; x < strip.width(); ++x)
        ASSERT_EQ(own.at(x, y), whole.at(strip.left + x, strip.top + y)) << strip.left << "," << strip.top;
  }
}

TEST(SkinLook, ButtonFaceRampShadesEveryState) {
  Skin skin = flatSkin();
  skin.look.overlays[static_cast<std::size_t>(Surface::PushButton)] =
      ramp(GradientDirection::Vertical, {{0, 0xFFFFFFFFu}, {255, 0x00FFFFFFu}});
  Buffer b(20, 11, 0);
  PixelCanvas c = b.canvas();
  skinkit::paint::ButtonLook look;
  skinkit::paint::paintButtonFace(c, skin, look);
  EXPECT_EQ(b.at(10, 1), skinkit::paint::blend(0x808080, 0xFFFFFF, 0xE6));  // row 1 of 11: alpha 230
  EXPECT_EQ(b.at(10, 9), skinkit::paint::blend(0x808080, 0xFFFFFF, 0x1A));
}

TEST(SkinLook, CaptionTextPassesEndWithTheTitle) {
  Skin skin = flatSkin();
  const skinkit::Colour title = skin.colour(Paint::CaptionTextActive);
  auto passes = skinkit::paint::captionTextPasses(skin, true);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].colour, title);

  skin.look.captionText = {skinkit::TextEffectKind::Shadow, 1, 2, 0x010101, 0x020202};
  passes = skinkit::paint::captionTextPasses(skin, false);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].dx, 1);
  EXPECT_EQ(passes[0].dy, 2);
  EXPECT_EQ(passes[0].colour, 0x020202u);
  EXPECT_EQ(passes[1].colour, skin.colour(Paint::CaptionTextInactive));

  skin.look.captionText = {skinkit::TextEffectKind::Glow, 1, 1, 0x030303, 0};
  passes = skinkit::paint::captionTextPasses(skin, true);
  ASSERT_EQ(passes.size(), 9u);  // the eight neighbours, then the title
  EXPECT_EQ(passes.back().dx, 0);
  EXPECT_EQ(passes.back().colour, title);
}

TEST(SkinLook, EmbossDrawsAFadedCopyOfTheGlyphBesideIt) {
  Skin skin = flatSkin();
  for (skinkit::Glyph& g : skin.glyphs) g = {1, 1, {255}};
  skin.palette[static_cast<std::size_t>(Paint::CaptionActiveTop)] = 0;
  skin.palette[static_cast<std::size_t>(Paint::CaptionActiveBottom)] = 0;
  skin.look.glyphEmboss = {0, 1, 0x80FFFFFFu};
  skinkit::frame::FrameStyle style;
  style.systemMenu = true;
  const auto layout = skinkit::frame::layoutFrame(300, 100, skinkit::frame::scaleMetrics(skin.metrics, 96), style);
  Buffer b(300, 100, 0);
  PixelCanvas c = b.canvas();
  const auto glyphs = skinkit::paint::makeGlyphSet(skin, 96);
  skinkit::paint::paintCaption(c, skin, glyphs, layout, style, {});
  const auto& r = layout.buttons[static_cast<std::size_t>(skinkit::frame::CaptionButton::Close)];
  ASSERT_FALSE(r.empty());
  const int x = r.left + (r.width() - 1) / 2;
  const int y = r.top + (r.height() - 1) / 2;
  EXPECT_EQ(b.at(x, y), skin.colour(Paint::GlyphActive));
  EXPECT_EQ(b.at(x, y + 1), 0x808080u);
}

TEST(SkinLook, AdjustingAFlatSkinKeepsItFlatAndEveryLookRereads) {
  const Skin flat = flatSkin();
  const Skin brighter = skinkit::adjustSkin(flat, {30, 20, 40});
  EXPECT_TRUE(brighter.look.empty()) << "unused effect colours are not turned";
  EXPECT_EQ(skinkit::writeSkin(brighter)[4], skinkit::format::kVersion);

  // Looks that differ from a flat skin's only in fields nothing draws still
  // survive the file: the writer keeps what the reader gave.
  Skin odd = flatSkin();
  for (skinkit::Glyph& g : odd.glyphs) g = {1, 1, {255}};
  odd.look.captionText.dx = 2;
  odd.look.overlays[3].direction = GradientDirection::Horizontal;
  odd.look.glyphEmboss.argb = 0x00123456u;
  for (const Skin& s : {odd, skinkit::adjustSkin(odd, {-90, -50, 10})}) {
    const std::vector<std::uint8_t> file = skinkit::writeSkin(s);
    Skin back;
    ASSERT_EQ(skinkit::readSkin(file.data(), file.size(), "", back), skinkit::ReadError::None);
    EXPECT_EQ(back, s);
  }
}

}  // namespace
