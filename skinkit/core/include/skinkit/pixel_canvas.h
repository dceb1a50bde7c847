// Pixel work on a caller-owned 32-bit buffer of 0x00RRGGBB pixels (a Windows
// DIB section, a cairo RGB24 image surface, a test's vector). Every operation
// is clipped to the buffer and to the canvas's clip rectangle, and checked
// again after clipping, so any rectangle, however large, inverted or far off
// the buffer, writes nothing outside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "skinkit/frame_layout.h"
#include "skinkit/skin.h"

namespace skinkit::paint {

using frame::Rect;

// dst blended toward src by alpha/255, rounded; the high byte is cleared.
std::uint32_t blend(std::uint32_t dst, Colour src, unsigned alpha);
// The ramp's straight 0xAARRGGBB colour at step `i` of `steps` (0 .. steps-1),
// in integer arithmetic so that every platform gets the same bits.
std::uint32_t gradientAt(const Gradient& gradient, std::int64_t i, std::int64_t steps);

class PixelCanvas {
 public:
  // `stride` is in pixels (a row's length in the buffer, at least `width`).
  // A null buffer, a negative size or a short stride gives an empty canvas
  // on which every operation does nothing.
  PixelCanvas() = default;  // no pixels: every operation does nothing
  PixelCanvas(std::uint32_t* pixels, int width, int height, int stride);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Later operations touch only `r` (intersected with the buffer).
  void setClip(const Rect& r);
  void resetClip();
  const Rect& clip() const { return clip_; }

  Colour pixel(int x, int y) const;  // 0 outside the buffer

  void fill(const Rect& r, Colour c);
  // Row colours run from `top` on the first row of r to `bottom` on its last;
  // rows cut off by clipping keep the colours they have in the whole of r.
  void verticalGradient(const Rect& r, Colour top, Colour bottom);
  void frameRect(const Rect& r, Colour c, int thickness = 1);
  // Tints an 8-bit coverage mask with `c`, its top-left corner at (x, y).
  void blendCoverage(int x, int y, const Glyph& mask, Colour c);
  // Blends a straight-alpha colour ramp over r; the ramp spans the whole of
  // r (top to bottom or left to right) however much of it is clipped.
  void overlayGradient(const Rect& r, const Gradient& gradient);
  // Composites a premultiplied ARGB image (source over), tiled across r from
  // its top-left corner.
  void tileImage(const Rect& r, const Image& image);
  // Composites a nine-slice image (source over) stretched across r: corners
  // 1:1 (cut in proportion when r is smaller than two of them), edges and
  // centre stretched by nearest neighbour. Samples depend only on the
  // position within r, never on the clip.
  void nineSlice(const Rect& r, const SliceImage& slice);

 private:
  Rect clipped(const Rect& r) const;
  std::uint32_t* row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }

  std::uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0;
  Rect clip_;
};

}  // namespace skinkit::paint
