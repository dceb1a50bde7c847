// Nine-slice images: how the canvas stretches one over a rectangle, and where
// the shared painter lays each part's image.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "skinkit/frame_render.h"
#include "skinkit/pixel_canvas.h"

namespace {

using skinkit::Image;
using skinkit::Paint;
using skinkit::Skin;
using skinkit::SliceImage;
using skinkit::SlicePart;
using skinkit::paint::PixelCanvas;
using skinkit::paint::Rect;

// The low byte is CD, while a pixel painted from numbered() ends in 01, so an untouched pixel
// can't pass for a painted one.
constexpr std::uint32_t kBackground = 0x00ABCD;

// Opaque pixels that name their own position: 0x00XXYY01 once painted.
Image numbered(int w, int h) {
  // Column and row get one byte each, so neither side may exceed 256. Alpha FF turns blending into
  // a plain copy, which lets the tests compare exact values.
  Image i{static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) i.pixels.push_back(0xFF000001u | x << 16 | y << 8);
  return i;
}
std::uint32_t painted(int sx, int sy) { return 0x000001u | sx << 16 | sy << 8; }

// A target without spare bytes between rows: the width doubles as the row step. The canvas paints
// straight into pixels, so the Buffer has to outlive it and must not be resized meanwhile.
struct Buffer {
  Buffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kBackground) {}
  PixelCanvas canvas() { return PixelCanvas(pixels.data(), width, height, width); }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

SliceImage slice(Image image, int l, int t, int r, int b) {
  return {std::move(image), std::uint8_t(l), std::uint8_t(t), std::uint8_t(r), std::uint8_t(b)};
}

// In the stretched part a target pixel takes the source under its own centre: of n target and m
// source pixels, index i reads (2i + 1) * m / (2n), rounded down. For "centre shrunk", m = 4 and n
// = 3 give 0, 2, 3, and the left inset of 1 makes them columns 1, 3, 4.
TEST(NineSlice, CornersStayOneToOneAndTheRestStretchesByNearestNeighbour) {
  struct Case {
    const char* what;
    int imageW, imageH, l, t, r, b, rectW, rectH;
    std::vector<int> columns, rows;  // the source column of each target column, the source row of each row
  };
  // When the corners don't fit, the left one gets rectW * l / (l + r), rounded down, and the right
  // one the rest. Three columns for 3 + 3 give 3 * 3 / 6 = 1, so column 0 is followed by the outer
  // two of the right corner, 6 and 7. For one pixel the left share is 0, which leaves column 7.
  // Rows work alike.
  const Case cases[] = {
      {"grown", 4, 4, 1, 1, 1, 1, 10, 8, {0, 1, 1, 1, 1, 2, 2, 2, 2, 3}, {0, 1, 1, 1, 2, 2, 2, 3}},
      {"uneven insets", 5, 4, 2, 1, 1, 1, 9, 6, {0, 1, 2, 2, 2, 3, 3, 3, 4}, {0, 1, 1, 2, 2, 3}},
      {"its own size", 3, 3, 1, 1, 1, 1, 3, 3, {0, 1, 2}, {0, 1, 2}},
      {"centre shrunk", 6, 4, 1, 1, 1, 1, 5, 4, {0, 1, 3, 4, 5}, {0, 1, 2, 3}},
      {"no insets", 6, 1, 0, 0, 0, 0, 3, 4, {1, 3, 5}, {0, 0, 0, 0}},
      // Smaller than the corners: they share the space in proportion, cut short.
      {"three columns for two corners of 3", 8, 8, 3, 3, 3, 3, 3, 1, {0, 6, 7}, {7}},
      {"five columns for two corners of 3", 8, 8, 3, 3, 3, 3, 5, 2, {0, 1, 5, 6, 7}, {0, 7}},
      {"uneven corners cut", 6, 6, 4, 0, 1, 0, 2, 3, {0, 5}, {1, 3, 5}},
      {"one pixel", 8, 8, 3, 3, 3, 3, 1, 1, {7}, {7}},
  };
  for (const Case& c : cases) {
    // Two spare pixels on each side stay background, so painting past the rectangle is caught too.
    Buffer b(c.rectW + 4, c.rectH + 4);
    PixelCanvas canvas = b.canvas();
    canvas.nineSlice({2, 2, 2 + c.rectW, 2 + c.rectH}, slice(numbered(c.imageW, c.imageH), c.l, c.t, c.r, c.b));
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        const bool inside = x >= 2 && y >= 2 && x < 2 + c.rectW && y < 2 + c.rectH;
        const std::uint32_t expected = inside ? painted(c.columns[x - 2], c.rows[y - 2]) : kBackground;
        ASSERT_EQ(b.at(x, y), expected) << c.what << " at " << x << "," << y;
      }
  }
}

TEST(NineSlice, ACentreWithoutPixelsLeavesTheMiddleAlone) {
  Buffer b(6, 6);
  PixelCanvas canvas = b.canvas();
  // Insets of 2 + 2 use up the 4 x 4 image, so neither its centre nor the edges between corners
  // have source pixels. The corners take 0..1 and 4..5 of the target at full size; rows and
  // columns 2..3 stay background right out to the rim.
  canvas.nineSlice({0, 0, 6, 6}, slice(numbered(4, 4), 2, 2, 2, 2));
  EXPECT_EQ(b.at(0, 0), painted(0, 0));
  EXPECT_EQ(b.at(5, 5), painted(3, 3));
  EXPECT_EQ(b.at(4, 1), painted(2, 1));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(b.at(i, 2), kBackground);
    EXPECT_EQ(b.at(3, i), kBackground);
  }
}

TEST(NineSlice, BlendsPremultipliedSourceOver) {
  Buffer b(2, 1);
  PixelCanvas canvas = b.canvas();
  // Half-transparent dark red over the background; a clear pixel leaves it.
  canvas.nineSlice({0, 0, 2, 1}, slice({2, 1, {0x80400000u, 0x00000000u}}, 0, 0, 0, 0));
  // Red goes in unscaled because the source is already multiplied by its alpha; doing it again
  // would give 0x20. The background keeps 255 - 128 = 127 parts: 171 * 127 / 255 = 85 = 0x55, and
  // 205 * 127 / 255 = 102 = 0x66.
  EXPECT_EQ(b.at(0, 0), 0x405566u);  // 0x40 + 0, 0xAB * 127/255, 0xCD * 127/255
  EXPECT_EQ(b.at(1, 0), kBackground);
}

TEST(NineSlice, StaysInsideTheClipAndSamplesAsIfUnclipped) {
  const SliceImage image = slice(numbered(9, 7), 3, 2, 2, 3);
  const Rect area{-7, -5, 30, 20};
  Buffer whole(37, 25);  // the whole area, unclipped, shifted by (7, 5)
  PixelCanvas wc = whole.canvas();
  wc.nineSlice({0, 0, 37, 25}, image);

  Buffer b(12, 10);
  PixelCanvas canvas = b.canvas();
  canvas.setClip({2, 1, 9, 8});
  canvas.nineSlice(area, image);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inClip = x >= 2 && x < 9 && y >= 1 && y < 8;
      // Sources must be worked out from the full 37 x 25 area. Stretching the image over just the
      // visible 7 x 7 pixels would respect the clip and still fail here.
      ASSERT_EQ(b.at(x, y), inClip ? whole.at(x + 7, y + 5) : kBackground) << x << "," << y;
    }

  // Rectangles far beyond the buffer, inverted or empty, and damaged images
  // write nothing outside it, or nothing at all.
  Buffer small(4, 4);
  PixelCanvas sc = small.canvas();
  // The width, INT_MAX - INT_MIN = 4294967295, doesn't fit a 32-bit int, so the arithmetic has to
  // be wider. The corners lie far away and the buffer sees just the stretched middle.
  sc.nineSlice({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, image);
  for (std::uint32_t p : small.pixels) ASSERT_EQ(p & 0xFF, 1u) << "every pixel from the image's centre";
  Buffer untouched(4, 4);
  PixelCanvas uc = untouched.canvas();
  SliceImage short_ = image;
  // Leaves 62 pixels where 9 x 7 needs 63, so sampling the last one would read past the end.
  short_.image.pixels.pop_back();
  SliceImage wide = image;
  // Insets of 8 + 2 would overlap in an image 9 wide; such an image paints nothing at all.
  wide.left = 8;
  const SliceImage noInsets = slice(numbered(3, 3), 0, 0, 0, 0);
  for (const Rect& r : {Rect{3, 3, 1, 1}, Rect{0, 0, 0, 4}, Rect{INT_MAX, INT_MAX, INT_MIN, INT_MIN}})
    for (const SliceImage* s : {&image, &noInsets}) uc.nineSlice(r, *s);
  uc.nineSlice({0, 0, 4, 4}, short_);
  uc.nineSlice({0, 0, 4, 4}, wide);
  uc.nineSlice({0, 0, 4, 4}, SliceImage{});
  for (std::uint32_t p : untouched.pixels) ASSERT_EQ(p, kBackground);
}

// A skin with flat colours and every part's image absent.
Skin flatSkin() {
  Skin s;
  // Each paint gets its own colour, so a pixel's value tells which paint drew it.
  for (std::size_t i = 0; i < skinkit::kPaintCount; ++i) s.palette[i] = 0x0A0B00u + i;
  for (auto& g : s.glyphs) {
    // One coverage byte per pixel: the 4 must match 2 x 2. Full coverage leaves the glyph's colour
    // unblended at a button's centre, where the tests look.
    g.width = g.height = 2;
    g.coverage.assign(4, 255);
  }
  return s;
}

void setSlice(Skin& s, SlicePart part, SliceImage image) {
  s.look.slices[static_cast<std::size_t>(part)] = std::move(image);
}
// One opaque pixel without insets is all centre, so it fills any rectangle with rgb.
SliceImage solid(std::uint32_t rgb) { return slice({1, 1, {0xFF000000u | rgb}}, 0, 0, 0, 0); }

skinkit::frame::FrameStyle mainStyle() {
  skinkit::frame::FrameStyle st;
  st.systemMenu = st.minimiseBox = st.maximiseBox = true;
  return st;
}

TEST(SlicedSkin, CaptionImageLiesOverTheBandUnderTheOutlineAndButtons) {
  Skin skin = flatSkin();
  setSlice(skin, SlicePart::CaptionActive, slice(numbered(20, 30), 6, 4, 6, 4));
  const auto layout = skinkit::frame::layoutFrame(200, 120, skinkit::frame::scaleMetrics(skin.metrics, 96), mainStyle());
  const auto glyphs = skinkit::paint::makeGlyphSet(skin, 96);
  const Rect band = layout.caption;
  Buffer b(200, 120);
  PixelCanvas c = b.canvas();
  skinkit::paint::paintCaption(c, skin, glyphs, layout, mainStyle(), {});
  EXPECT_EQ(band.height(), 30);
  EXPECT_EQ(b.at(band.left + 3, band.top + 2), painted(3, 2)) << "a top-left corner pixel";
  // The right corner counts from the band's right edge: 2 in from it is source column 20 - 2 = 18.
  // The image is as high as the band, so its last row is 29.
  EXPECT_EQ(b.at(band.right - 2, band.bottom - 1), painted(18, 29)) << "the bottom-right corner";
  EXPECT_EQ(b.at(0, 10), skin.colour(Paint::BorderActive)) << "the outline is drawn over the image";
  const Rect close = layout.buttons[static_cast<std::size_t>(skinkit::frame::CaptionButton::Close)];
  EXPECT_EQ(b.at(close.left + close.width() / 2, close.top + close.height() / 2), skin.colour(Paint::GlyphActive));
  EXPECT_EQ(b.at(1, 80), kBackground) << "nothing below the band";

  // The inactive caption has no image: its own gradient.
  skinkit::paint::CaptionState inactive;
  inactive.active = false;
  skinkit::paint::paintCaption(c, skin, glyphs, layout, mainStyle(), inactive);
  EXPECT_EQ(b.at(band.left + 3, band.top + 2), skin.colour(Paint::CaptionInactiveTop));
}

TEST(SlicedSkin, FrameImageSpansTheWindowSeenThroughTheStripsAlikeInBothRoutines) {
  Skin skin = flatSkin();
  skin.metrics.borderWidth = 6;
  EXPECT_TRUE(skinkit::paint::frameIsPlain(skin));
  setSlice(skin, SlicePart::FrameInactive, slice(numbered(24, 40), 8, 30, 8, 8));
  // The question is asked without an active flag, so an image for the inactive frame alone must
  // turn the answer to false.
  EXPECT_FALSE(skinkit::paint::frameIsPlain(skin));
  const auto layout = skinkit::frame::layoutFrame(157, 93, skinkit::frame::scaleMetrics(skin.metrics, 96), mainStyle());
  Buffer whole(157, 93);
  PixelCanvas wc = whole.canvas();
  skinkit::paint::paintBorders(wc, skin, layout, false);
  EXPECT_EQ(whole.at(0, 92), painted(0, 39)) << "the image's corners are the frame's";
  EXPECT_EQ(whole.at(156, 92), painted(23, 39));
  EXPECT_EQ(whole.at(78, 50), kBackground) << "the client area is left alone";
  EXPECT_EQ(whole.at(78, 5), kBackground) << "so is the caption";
  for (const auto& strip : skinkit::paint::borderStrips(layout)) {
    // An empty strip would skip the loops below and pass without comparing a pixel.
    ASSERT_FALSE(strip.empty());
    Buffer own(strip.width(), strip.height());
    PixelCanvas oc = own.canvas();
    // The buffer starts at the strip's corner, yet the image must be sampled by window position;
    // stretching it over the strip alone would not match the whole frame.
    skinkit::paint::paintBorderStrip(oc, skin, layout, false, strip);
    for (int y = 0; y < strip.height(); ++y)
      for (int x = 0; x < strip.width(); ++x)
        ASSERT_EQ(own.at(x, y), whole.at(strip.left + x, strip.top + y)) << strip.left << "," << strip.top;
  }
  // The active frame has no image: the plain border.
  skinkit::paint::paintBorders(wc, skin, layout, true);
  EXPECT_EQ(whole.at(0, 92), skin.colour(Paint::BorderActive));
}

TEST(SlicedSkin, ButtonsShowTheirStatesImageOrTheRestingOne) {
  Skin skin = flatSkin();
  setSlice(skin, SlicePart::CaptionButton, solid(0x111111));
  setSlice(skin, SlicePart::CaptionButtonPressed, solid(0x222222));
  setSlice(skin, SlicePart::PushButton, solid(0x333333));
  setSlice(skin, SlicePart::PushButtonHot, solid(0x444444));
  setSlice(skin, SlicePart::PushButtonDisabled, solid(0x555555));

  using skinkit::frame::CaptionButton;
  const auto layout = skinkit::frame::layoutFrame(200, 120, skinkit::frame::scaleMetrics(skin.metrics, 96), mainStyle());
  const auto glyphs = skinkit::paint::makeGlyphSet(skin, 96);
  struct CaptionCase {
    CaptionButton hot, pressed;
    bool enabled;
    std::uint32_t closeShows;
  };
  const CaptionCase captionCases[] = {
      {CaptionButton::Count, CaptionButton::Count, true, 0x111111},
      {CaptionButton::Close, CaptionButton::Count, true, 0x111111},  // no hot image: the resting one
      {CaptionButton::Close, CaptionButton::Close, true, 0x222222},
      {CaptionButton::Count, CaptionButton::Close, false, 0x111111},  // disabled
  };
  const Rect close = layout.buttons[static_cast<std::size_t>(CaptionButton::Close)];
  for (const CaptionCase& cc : captionCases) {
    Buffer b(200, 120);
    PixelCanvas c = b.canvas();
    skinkit::paint::CaptionState state;
    state.hot = cc.hot;
    state.pressed = cc.pressed;
    state.enabled = cc.enabled;
    skinkit::paint::paintCaption(c, skin, glyphs, layout, mainStyle(), state);
    EXPECT_EQ(b.at(close.left + 1, close.top + 1), cc.closeShows) << int(cc.hot) << int(cc.pressed);
    const bool lit = cc.hot != CaptionButton::Count || cc.pressed != CaptionButton::Count;
    // Disabled wins over hot and pressed: the last case presses Close on a disabled caption and
    // expects GlyphDisabled.
    const Paint glyph = !cc.enabled ? Paint::GlyphDisabled : lit ? Paint::GlyphHot : Paint::GlyphActive;
    EXPECT_EQ(b.at(close.left + close.width() / 2, close.top + close.height() / 2), skin.colour(glyph))
        << "the glyph lies over the image";
  }

  struct FaceCase {
    skinkit::paint::ButtonLook look;
    std::uint32_t shows;
  };
  skinkit::paint::ButtonLook hot, pushed, disabled, focused;
  hot.hot = true;
  // Hot as well, to pin the fallback: without a pressed image the face shows the resting 0x333333,
  // not the hot 0x444444.
  pushed.pushed = pushed.hot = true;
  disabled.disabled = true;
  focused.focused = true;
  const FaceCase faceCases[] = {
      {{}, 0x333333}, {hot, 0x444444}, {pushed, 0x333333}, {disabled, 0x555555}, {focused, 0x333333}};
  for (const FaceCase& fc : faceCases) {
    Buffer b(40, 20);
    PixelCanvas c = b.canvas();
    skinkit::paint::paintButtonFace(c, skin, fc.look);
    EXPECT_EQ(b.at(20, 10), fc.shows);
    EXPECT_NE(b.at(0, 0), fc.shows) << "the outline lies over the image";
    if (fc.look.focused) EXPECT_EQ(b.at(3, 10), skin.colour(Paint::FocusRing));
  }
}

}  // namespace
