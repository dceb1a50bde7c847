// Frame layout and caption painting for random window sizes (negative, zero,
// tiny, huge), skin metrics (any byte, valid or not), DPI, window styles,
// maximised visible parts and pointer states. Checked beyond "no crash, no
// sanitizer report": every rectangle of the layout lies within the window
// and none is inside out; a hit on a caption button lies in that button;
// painting the caption as the kit does, and painting arbitrary rectangles,
// masks, textures and nine-slice images, never touches a pixel outside the
// buffer (the buffer sits between guard words that must stay as they were).
// An input that starts as a skin file (".SKN" and its declared size) is read
// with the real reader and, when it reads, painted by the real painter, the
// caption, the borders
// with their ramps, frame texture and image (each strip alone must match the
// window), the client area, and a push-button face, at sizes and in states
// taken from the bytes after the skin.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "skinkit/frame_layout.h"
#include "skinkit/frame_render.h"
#include "skinkit/pixel_canvas.h"
#include "skinkit/skin_reader.h"

namespace {

using skinkit::frame::Rect;

constexpr std::uint32_t kGuard = 0xA5A5A5A5u;
constexpr std::size_t kGuardWords = 64;
constexpr int kMaxPixels = 1 << 21;  // keeps each run quick

bool inside(const Rect& r, int width, int height) {
  if (r.right < r.left || r.bottom < r.top) return false;
  if (r.empty()) return true;
  return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

int anyCoordinate(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<int>(-8, 64);
    case 1: return in.ConsumeIntegralInRange<int>(-5000, 5000);
    case 2: return in.ConsumeBool() ? INT32_MIN + in.ConsumeIntegralInRange<int>(0, 8)
                                    : INT32_MAX - in.ConsumeIntegralInRange<int>(0, 8);
    default: return in.ConsumeIntegral<int>();
  }
}

Rect anyRect(FuzzedDataProvider& in) {
  return {anyCoordinate(in), anyCoordinate(in), anyCoordinate(in), anyCoordinate(in)};
}

skinkit::Glyph anyGlyph(FuzzedDataProvider& in) {
  skinkit::Glyph g;
  g.width = in.ConsumeIntegralInRange<std::uint16_t>(0, 80);
  g.height = in.ConsumeIntegralInRange<std::uint16_t>(0, 80);
  // Sometimes shorter than it claims: the canvas must refuse it.
  const std::size_t size = in.ConsumeBool() ? std::size_t{g.width} * g.height : in.ConsumeIntegralInRange<std::size_t>(0, 64);
  g.coverage.assign(size, in.ConsumeIntegral<std::uint8_t>());
  return g;
}

skinkit::Image anyImage(FuzzedDataProvider& in) {
  skinkit::Image image;
  image.width = in.ConsumeIntegralInRange<std::uint16_t>(0, 40);
  image.height = in.ConsumeIntegralInRange<std::uint16_t>(0, 40);
  const std::size_t size = in.ConsumeBool() ? std::size_t{image.width} * image.height
                                            : in.ConsumeIntegralInRange<std::size_t>(0, 64);
  image.pixels.assign(size, in.ConsumeIntegral<std::uint32_t>());
  return image;
}

// The caption as the kit renders it: band, texture, outline, then each
// button in its state with its glyph centred.
void paintCaption(skinkit::paint::PixelCanvas& canvas, const skinkit::frame::FrameLayout& l, bool maximised,
                  FuzzedDataProvider& in) {
  const int width = l.width, height = l.caption.bottom;
  canvas.fill({0, 0, width, l.caption.top}, 1);
  canvas.verticalGradient(l.caption, 2, 3);
  canvas.tileImage(l.caption, anyImage(in));
  if (!maximised) {
    canvas.fill({0, 0, width, 1}, 4);
    canvas.fill({0, 0, 1, height}, 4);
    canvas.fill({width - 1, 0, width, height}, 4);
  }
  const skinkit::Glyph glyph = anyGlyph(in);
  for (const Rect& r : l.buttons) {
    if (r.empty()) continue;
    if (in.ConsumeBool()) canvas.fill(r, 5);  // hot or pressed
    canvas.blendCoverage(r.left + (r.width() - glyph.width) / 2, r.top + (r.height() - glyph.height) / 2, glyph, 6);
  }
  canvas.frameRect(l.icon, 7, in.ConsumeIntegralInRange<int>(-2, 40));
  canvas.frameRect(l.title, 8, in.ConsumeIntegralInRange<int>(-2, 40));
}

// Insets unchecked: they may not fit the image, which may not fit its size.
skinkit::SliceImage anySlice(FuzzedDataProvider& in) {
  skinkit::SliceImage s;
  s.image = anyImage(in);
  s.left = in.ConsumeIntegralInRange<std::uint8_t>(0, 44);
  s.top = in.ConsumeIntegralInRange<std::uint8_t>(0, 44);
  s.right = in.ConsumeIntegralInRange<std::uint8_t>(0, 44);
  s.bottom = in.ConsumeIntegralInRange<std::uint8_t>(0, 44);
  return s;
}

skinkit::Gradient anyGradient(FuzzedDataProvider& in) {
  skinkit::Gradient g;  // unchecked: any count, any order
  g.direction = in.ConsumeBool() ? skinkit::GradientDirection::Horizontal : skinkit::GradientDirection::Vertical;
  const int stops = in.ConsumeIntegralInRange<int>(0, 10);
  for (int i = 0; i < stops; ++i) g.stops.push_back({in.ConsumeIntegral<std::uint8_t>(), in.ConsumeIntegral<std::uint32_t>()});
  return g;
}

// A guarded buffer: the canvas over its middle, the guards checked on the way out.
class Guarded {
 public:
  Guarded(int width, int height)
      : pixels_(static_cast<std::size_t>(width) * height), buffer_(pixels_ + 2 * kGuardWords, kGuard),
        canvas_(buffer_.data() + kGuardWords, width, height, width) {}
  ~Guarded() {
    for (std::size_t i = 0; i < kGuardWords; ++i) {
      PINEFORT_FUZZ_CHECK(buffer_[i] == kGuard);
      PINEFORT_FUZZ_CHECK(buffer_[kGuardWords + pixels_ + i] == kGuard);
    }
  }
  skinkit::paint::PixelCanvas& canvas() { return canvas_; }

 private:
  std::size_t pixels_;
  std::vector<std::uint32_t> buffer_;
  skinkit::paint::PixelCanvas canvas_;
};

skinkit::frame::CaptionButton anyButton(FuzzedDataProvider& in) {
  return static_cast<skinkit::frame::CaptionButton>(in.ConsumeIntegralInRange<int>(0, 3));
}

// A real skin through the real painter.
void paintSkin(const skinkit::Skin& skin, FuzzedDataProvider& in) {
  skinkit::frame::FrameStyle style;
  style.systemMenu = in.ConsumeBool();
  style.minimiseBox = in.ConsumeBool();
  style.maximiseBox = in.ConsumeBool();
  style.icon = in.ConsumeBool();
  style.maximised = in.ConsumeBool();
  const int dpi = in.ConsumeIntegralInRange<int>(48, 288);
  const int width = in.ConsumeIntegralInRange<int>(1, 320), height = in.ConsumeIntegralInRange<int>(1, 240);
  const auto metrics = skinkit::frame::scaleMetrics(skin.metrics, dpi);
  const auto layout = skinkit::frame::layoutFrame(width, height, metrics, style);
  const auto glyphs = skinkit::paint::makeGlyphSet(skin, dpi);
  skinkit::paint::CaptionState state;
  state.active = in.ConsumeBool();
  state.enabled = in.ConsumeBool();
  state.closeEnabled = in.ConsumeBool();
  state.hot = anyButton(in);
  state.pressed = anyButton(in);
  {
    Guarded frame(layout.width > 0 ? layout.width : 1, layout.height > 0 ? layout.height : 1);
    skinkit::paint::paintCaption(frame.canvas(), skin, glyphs, layout, style, state);
    skinkit::paint::paintBorders(frame.canvas(), skin, layout, state.active);
    // Each strip painted alone, as a platform with a buffer per strip does,
    // has the pixels it has in the window.
    for (const Rect& strip : skinkit::paint::borderStrips(layout)) {
      if (strip.empty() || !inside(strip, frame.canvas().width(), frame.canvas().height())) continue;
      Guarded own(strip.width(), strip.height());
      skinkit::paint::paintBorderStrip(own.canvas(), skin, layout, state.active, strip);
      for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
          PINEFORT_FUZZ_CHECK(own.canvas().pixel(x, y) == frame.canvas().pixel(strip.left + x, strip.top + y));
    }
    skinkit::paint::paintClientBackground(frame.canvas(), skin, layout);
  }
  for (const auto& pass : skinkit::paint::captionTextPasses(skin, state.active))
    PINEFORT_FUZZ_CHECK(pass.dx >= -8 && pass.dx <= 8 && pass.dy >= -8 && pass.dy <= 8);
  skinkit::paint::ButtonLook look;
  look.pushed = in.ConsumeBool();
  look.hot = in.ConsumeBool();
  look.focused = in.ConsumeBool();
  look.disabled = in.ConsumeBool();
  look.defaultButton = in.ConsumeBool();
  Guarded button(in.ConsumeIntegralInRange<int>(1, 300), in.ConsumeIntegralInRange<int>(1, 120));
  const Rect label = skinkit::paint::paintButtonFace(button.canvas(), skin, look);
  PINEFORT_FUZZ_CHECK(inside(label, button.canvas().width(), button.canvas().height()));
}

// The skin file's own declared size when the input starts as one, else 0.
std::size_t skinPrefix(const std::uint8_t* data, std::size_t size) {
  if (size < 12 || data[0] != '.' || data[1] != 'S' || data[2] != 'K' || data[3] != 'N') return 0;
  const std::size_t declared = data[8] | (data[9] << 8) | (data[10] << 16) | (std::size_t(data[11]) << 24);
  return declared >= 12 && declared <= size ? declared : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const std::size_t skinBytes = skinPrefix(data, size)) {
    skinkit::Skin skin;
    if (skinkit::readSkin(data, skinBytes, "", skin) != skinkit::ReadError::None) return 0;
    FuzzedDataProvider rest(data + skinBytes, size - skinBytes);
    paintSkin(skin, rest);
    return 0;
  }
  FuzzedDataProvider in(data, size);
  skinkit::FrameMetrics metrics;
  metrics.borderWidth = in.ConsumeIntegral<std::uint8_t>();
  metrics.captionHeight = in.ConsumeIntegral<std::uint8_t>();
  metrics.buttonWidth = in.ConsumeIntegral<std::uint8_t>();
  metrics.buttonHeight = in.ConsumeIntegral<std::uint8_t>();
  metrics.buttonSpacing = in.ConsumeIntegral<std::uint8_t>();
  metrics.iconSize = in.ConsumeIntegral<std::uint8_t>();
  const int dpi = in.ConsumeIntegralInRange<int>(-96, 960);
  skinkit::frame::FrameStyle style;
  style.systemMenu = in.ConsumeBool();
  style.minimiseBox = in.ConsumeBool();
  style.maximiseBox = in.ConsumeBool();
  style.icon = in.ConsumeBool();
  style.resizable = in.ConsumeBool();
  style.maximised = in.ConsumeBool();
  const int width = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-8, 100) : in.ConsumeIntegralInRange<int>(-8, 40000);
  const int height = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-8, 100) : in.ConsumeIntegralInRange<int>(-8, 40000);
  const Rect visible = in.ConsumeBool() ? anyRect(in) : Rect{};

  const skinkit::frame::ScaledMetrics m = skinkit::frame::scaleMetrics(metrics, dpi);
  const skinkit::frame::FrameLayout l = skinkit::frame::layoutFrame(width, height, m, style, &visible);
  PINEFORT_FUZZ_CHECK(l.width >= 0 && l.height >= 0);
  PINEFORT_FUZZ_CHECK(inside(l.client, l.width, l.height));
  PINEFORT_FUZZ_CHECK(inside(l.caption, l.width, l.height));
  PINEFORT_FUZZ_CHECK(inside(l.icon, l.width, l.height));
  PINEFORT_FUZZ_CHECK(inside(l.title, l.width, l.height));
  for (const Rect& b : l.buttons) PINEFORT_FUZZ_CHECK(inside(b, l.width, l.height));

  for (int i = 0; i < 8; ++i) {
    const int x = in.ConsumeIntegralInRange<int>(-4, l.width + 4), y = in.ConsumeIntegralInRange<int>(-4, l.height + 4);
    const auto hit = skinkit::frame::hitTest(l, m, style, x, y);
    const auto button = skinkit::frame::buttonOf(hit);
    if (button != skinkit::frame::CaptionButton::Count) PINEFORT_FUZZ_CHECK(l.button(button).contains(x, y));
  }

  // The caption's own buffer, as large as the kit would make it.
  const int canvasWidth = l.width > 0 ? l.width : 1, canvasHeight = l.caption.bottom > 0 ? l.caption.bottom : 1;
  if (static_cast<long long>(canvasWidth) * canvasHeight > kMaxPixels) return 0;
  const std::size_t pixels = static_cast<std::size_t>(canvasWidth) * canvasHeight;
  std::vector<std::uint32_t> buffer(pixels + 2 * kGuardWords, kGuard);
  skinkit::paint::PixelCanvas canvas(buffer.data() + kGuardWords, canvasWidth, canvasHeight, canvasWidth);
  paintCaption(canvas, l, style.maximised, in);
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange<int>(0, 6)) {
      case 6: canvas.nineSlice(anyRect(in), anySlice(in)); break;
      case 5: canvas.overlayGradient(anyRect(in), anyGradient(in)); break;
      case 0: canvas.fill(anyRect(in), 9); break;
      case 1: canvas.verticalGradient(anyRect(in), 10, 11); break;
      case 2: canvas.frameRect(anyRect(in), 12, anyCoordinate(in)); break;
      case 3: { const int x = anyCoordinate(in), y = anyCoordinate(in); canvas.blendCoverage(x, y, anyGlyph(in), 13); break; }
      default: canvas.tileImage(anyRect(in), anyImage(in)); break;
    }
  }
  for (std::size_t i = 0; i < kGuardWords; ++i) {
    PINEFORT_FUZZ_CHECK(buffer[i] == kGuard);
    PINEFORT_FUZZ_CHECK(buffer[kGuardWords + pixels + i] == kGuard);
  }
  return 0;
}
