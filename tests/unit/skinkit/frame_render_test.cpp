#include "skinkit/frame_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "skinkit/pixel_canvas.h"

namespace skinkit::paint {
namespace {

using frame::CaptionButton;

constexpr std::uint32_t kGuard = 0xA5C3E1F7u;  // never a painted colour: its high byte is set
constexpr int kPad = 8;

// A canvas inside a larger buffer whose margin must stay untouched.
struct GuardedBuffer {
  int width, height, stride;
  std::vector<std::uint32_t> pixels;
  GuardedBuffer(int w, int h) : width(w), height(h), stride(w + 2 * kPad) {
    pixels.assign(static_cast<std::size_t>(stride) * (h + 2 * kPad), kGuard);
  }
  PixelCanvas canvas() { return PixelCanvas(pixels.data() + kPad * stride + kPad, width, height, stride); }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y + kPad) * stride + x + kPad]; }
  bool marginIntact() const {
    for (int y = -kPad; y < height + kPad; ++y)
      for (int x = -kPad; x < width + kPad; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < width && y < height;
        if (!inside && at(x, y) != kGuard) return false;
      }
    return true;
  }
};

Skin distinctSkin() {
  Skin s;
  for (std::size_t i = 0; i < kPaintCount; ++i) s.palette[i] = 0x100000u * (i + 1) % 0xF00000u + 0x10u * i + 1;
  s.metrics.borderWidth = 5;
  s.metrics.captionHeight = 32;
  s.metrics.buttonWidth = 38;
  s.metrics.buttonHeight = 26;
  s.metrics.buttonSpacing = 2;
  // A full-coverage square glyph for every button.
  for (auto& g : s.glyphs) {
    g.width = g.height = 4;
    g.coverage.assign(16, 255);
  }
  s.captionTexture.width = 3;
  s.captionTexture.height = 2;
  s.captionTexture.pixels = {0x80402010u, 0, 0xFF0A0B0Cu, 0, 0x80402010u, 0};
  return s;
}

frame::FrameStyle mainStyle() {
  frame::FrameStyle st;
  st.systemMenu = st.minimiseBox = st.icon = true;
  return st;
}

frame::FrameLayout layoutFor(const Skin& skin, int w, int h) {
  return frame::layoutFrame(w, h, frame::scaleMetrics(skin.metrics, 96), mainStyle());
}

struct Size { int width, height; };
const Size kSizes[] = {{0, 0}, {0, 20}, {20, 0}, {1, 1}, {20, 20}, {44, 44}, {45, 45}, {45, 20},
                       {300, 200}, {1027, 688}, {6000, 40}, {40, 6000}};

TEST(FramePainter, EveryPartInEveryStateStaysInsideTheBuffer) {
  const Skin skin = distinctSkin();
  const GlyphSet glyphs = makeGlyphSet(skin, 96);
  for (const Size size : kSizes) {
    const auto layout = layoutFor(skin, size.width, size.height);
    for (int hot = 0; hot <= 3; ++hot)
      for (int pressed = 0; pressed <= 3; ++pressed)
        for (int flags = 0; flags < 8; ++flags) {
          GuardedBuffer buffer(size.width, size.height);
          PixelCanvas canvas = buffer.canvas();
          CaptionState state;
          state.hot = static_cast<CaptionButton>(hot);
          state.pressed = static_cast<CaptionButton>(pressed);
          state.active = flags & 1;
          state.enabled = flags & 2;
          state.closeEnabled = flags & 4;
          paintCaption(canvas, skin, glyphs, layout, mainStyle(), state);
          paintBorders(canvas, skin, layout, state.active);
          paintClientBackground(canvas, skin, layout);
          ASSERT_TRUE(buffer.marginIntact()) << size.width << "x" << size.height;
        }
  }
}

TEST(FramePainter, ButtonFaceInEveryLookStaysInsideTheBuffer) {
  const Skin skin = distinctSkin();
  for (const Size size : kSizes)
    for (int bits = 0; bits < 64; ++bits) {
      GuardedBuffer buffer(size.width, size.height);
      PixelCanvas canvas = buffer.canvas();
      ButtonLook look{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0,
                      (bits & 32) != 0};
      const Rect label = paintButtonFace(canvas, skin, look);
      EXPECT_LE(label.left, label.right);
      EXPECT_LE(label.top, label.bottom);
      ASSERT_TRUE(buffer.marginIntact()) << size.width << "x" << size.height << " look " << bits;
    }
}

TEST(PixelCanvas, AnyRectangleIsClippedToTheBuffer) {
  const Rect rects[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {30, 30, 40, 40},   {-40, -40, -30, -30},
                        {15, 15, 5, 5},                       {INT_MAX - 1, 0, INT_MAX, 5},
                        {-5, 3, 3, INT_MAX},                  {INT_MIN, 2, INT_MIN + 1, 3},
                        {0, 0, 20, 20},                       {19, 19, 21, 21}};
  Glyph mask;
  mask.width = mask.height = 64;
  mask.coverage.assign(64 * 64, 200);
  Image image;
  image.width = 7;
  image.height = 5;
  image.pixels.assign(35, 0x80808080u);
  for (const Size size : {Size{0, 0}, Size{1, 1}, Size{20, 20}})
    for (const Rect& r : rects) {
      GuardedBuffer buffer(size.width, size.height);
      PixelCanvas canvas = buffer.canvas();
      canvas.fill(r, 0x123456);
      canvas.verticalGradient(r, 0x000000, 0xFFFFFF);
      for (int t : {1, 2, 1000, INT_MAX}) canvas.frameRect(r, 0x654321, t);
      canvas.tileImage(r, image);
      canvas.blendCoverage(r.left, r.top, mask, 0xABCDEF);
      canvas.blendCoverage(std::max(r.right, INT_MIN + 3) - 3, std::max(r.bottom, INT_MIN + 3) - 3, mask, 0xABCDEF);
      canvas.setClip(r);
      canvas.fill({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0x111111);
      ASSERT_TRUE(buffer.marginIntact()) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(PixelCanvas, BadBuffersGiveAnEmptyCanvas) {
  std::uint32_t one = kGuard;
  for (const auto& c : {PixelCanvas(nullptr, 10, 10, 10), PixelCanvas(&one, -1, 1, 1), PixelCanvas(&one, 1, -1, 1),
                        PixelCanvas(&one, 2, 1, 1)}) {
    PixelCanvas canvas = c;
    EXPECT_TRUE(canvas.empty());
    canvas.fill({0, 0, 10, 10}, 0);
  }
  EXPECT_EQ(one, kGuard);
}

TEST(PixelCanvas, GradientRunsFromTopToBottomOverTheWholeRectangleEvenWhenClipped) {
  GuardedBuffer buffer(4, 10);
  PixelCanvas canvas = buffer.canvas();
  canvas.verticalGradient({0, -5, 4, 15}, 0x000000, 0xFF00FF);  // 20 rows, 10 on the canvas
  EXPECT_EQ(canvas.pixel(0, 0), blend(0x000000, 0xFF00FF, 5 * 255 / 19));
  EXPECT_EQ(canvas.pixel(3, 9), blend(0x000000, 0xFF00FF, 14 * 255 / 19));
  canvas.verticalGradient({0, 0, 4, 10}, 0x102030, 0x405060);
  EXPECT_EQ(canvas.pixel(1, 0), 0x102030u);
  EXPECT_EQ(canvas.pixel(1, 9), 0x405060u);
}

TEST(PixelCanvas, PremultipliedTilesCompositeSourceOverFromTheTopLeftCorner) {
  GuardedBuffer buffer(8, 4);
  PixelCanvas canvas = buffer.canvas();
  canvas.fill({0, 0, 8, 4}, 0x000000);
  Image image;
  image.width = 2;
  image.height = 1;
  image.pixels = {0xFF112233u, 0x80400000u};
  canvas.tileImage({1, 0, 8, 4}, image);
  EXPECT_EQ(canvas.pixel(0, 0), 0x000000u);   // outside the area
  EXPECT_EQ(canvas.pixel(1, 2), 0x112233u);   // opaque: the source
  EXPECT_EQ(canvas.pixel(2, 3), 0x400000u);   // half: source plus half of black
  EXPECT_EQ(canvas.pixel(3, 1), 0x112233u);   // the tile repeats
  canvas.fill({0, 0, 8, 4}, 0xFF0000);
  canvas.tileImage({0, 0, 2, 1}, image);
  EXPECT_EQ(canvas.pixel(1, 0), 0xBF0000u);   // 0x40 + 0xFF * 127 / 255, capped nowhere
}

TEST(FramePainter, CaptionPartsShowTheirSkinColours) {
  Skin skin = distinctSkin();
  skin.captionTexture = {};
  const GlyphSet glyphs = makeGlyphSet(skin, 96);
  const auto layout = layoutFor(skin, 300, 200);
  const Rect close = layout.button(CaptionButton::Close), minimise = layout.button(CaptionButton::Minimise);
  auto paint = [&](CaptionState state) {
    auto buffer = std::make_unique<GuardedBuffer>(300, 200);
    PixelCanvas canvas = buffer->canvas();
    paintCaption(canvas, skin, glyphs, layout, mainStyle(), state);
    paintBorders(canvas, skin, layout, state.active);
    paintClientBackground(canvas, skin, layout);
    return buffer;
  };
  const auto normal = paint({});
  EXPECT_EQ(normal->at(150, 0), skin.colour(Paint::BorderActive));            // outline
  EXPECT_EQ(normal->at(0, 16), skin.colour(Paint::BorderActive));
  EXPECT_EQ(normal->at(150, 1), blend(skin.colour(Paint::CaptionActiveTop), skin.colour(Paint::CaptionActiveBottom), 8));
  EXPECT_EQ(normal->at(150, 31), skin.colour(Paint::CaptionActiveBottom));
  EXPECT_EQ(normal->at(2, 100), skin.colour(Paint::BorderActive));
  EXPECT_EQ(normal->at(150, 197), skin.colour(Paint::BorderActive));
  EXPECT_EQ(normal->at(150, 100), skin.colour(Paint::ClientBackground));
  // Glyphs are centred in their buttons; normal buttons show the gradient.
  EXPECT_EQ(normal->at(close.left + close.width() / 2, close.top + close.height() / 2), skin.colour(Paint::GlyphActive));
  EXPECT_NE(normal->at(close.left + 1, close.top + 1), skin.colour(Paint::CloseButtonHot));

  CaptionState hot;
  hot.hot = CaptionButton::Close;
  const auto hotClose = paint(hot);
  EXPECT_EQ(hotClose->at(close.left + 1, close.top + 1), skin.colour(Paint::CloseButtonHot));
  EXPECT_EQ(hotClose->at(close.left + close.width() / 2, close.top + close.height() / 2), skin.colour(Paint::GlyphHot));

  CaptionState pressed;
  pressed.pressed = CaptionButton::Minimise;
  pressed.hot = CaptionButton::Close;  // while a press is held only the pressed button reacts
  const auto pressedMin = paint(pressed);
  EXPECT_EQ(pressedMin->at(minimise.left + 1, minimise.top + 1), skin.colour(Paint::CaptionButtonPressed));
  EXPECT_NE(pressedMin->at(close.left + 1, close.top + 1), skin.colour(Paint::CloseButtonHot));

  CaptionState inactive;
  inactive.active = false;
  inactive.closeEnabled = false;
  inactive.hot = CaptionButton::Close;
  const auto off = paint(inactive);
  EXPECT_EQ(off->at(150, 31), skin.colour(Paint::CaptionInactiveBottom));
  EXPECT_EQ(off->at(2, 100), skin.colour(Paint::BorderInactive));
  EXPECT_EQ(off->at(close.left + close.width() / 2, close.top + close.height() / 2), skin.colour(Paint::GlyphDisabled));
  EXPECT_EQ(off->at(minimise.left + minimise.width() / 2, minimise.top + minimise.height() / 2),
            skin.colour(Paint::GlyphInactive));
}

TEST(FramePainter, ButtonFaceFollowsItsLook) {
  const Skin skin = distinctSkin();
  struct Case { ButtonLook look; Paint face, border; bool ring; };
  const Case cases[] = {
      {{}, Paint::ButtonFace, Paint::ButtonBorder, false},
      {{false, true}, Paint::ButtonFaceHot, Paint::ButtonBorder, false},
      {{true, true}, Paint::ButtonFacePressed, Paint::ButtonBorder, false},
      {{false, false, true}, Paint::ButtonFace, Paint::ButtonBorderDefault, true},
      {{false, false, true, false, false, true}, Paint::ButtonFace, Paint::ButtonBorderDefault, false},
      {{false, true, true, true}, Paint::ButtonFaceDisabled, Paint::ButtonBorder, false},
      {{false, false, false, false, true}, Paint::ButtonFace, Paint::ButtonBorderDefault, false},
  };
  for (const Case& c : cases) {
    GuardedBuffer buffer(80, 32);
    PixelCanvas canvas = buffer.canvas();
    const Rect label = paintButtonFace(canvas, skin, c.look);
    EXPECT_EQ(label.left, 4);
    EXPECT_EQ(label.bottom, 28);
    EXPECT_EQ(buffer.at(0, 0), skin.colour(c.border));
    EXPECT_EQ(buffer.at(79, 31), skin.colour(c.border));
    EXPECT_EQ(buffer.at(1, 16), skin.colour(c.look.defaultButton ? c.border : c.face));
    EXPECT_EQ(buffer.at(3, 16), skin.colour(c.ring ? Paint::FocusRing : c.face));
    EXPECT_EQ(buffer.at(40, 16), skin.colour(c.face));
  }
}

TEST(FramePainter, GlyphSetUsesTheSkinsGlyphsOrBuiltInOnes) {
  Skin skin = distinctSkin();
  EXPECT_EQ(makeGlyphSet(skin, 96)[GlyphId::Close], skin.glyphs[0]);
  EXPECT_EQ(makeGlyphSet(skin, 192)[GlyphId::Close].width, 8);
  skin.glyphs[1] = {};
  const GlyphSet builtin = makeGlyphSet(skin, 96);
  EXPECT_EQ(builtin[GlyphId::Minimise].width, 10);
  EXPECT_EQ(builtin[GlyphId::Minimise].coverage.size(), 100u);
}

}  // namespace
}  // namespace skinkit::paint
