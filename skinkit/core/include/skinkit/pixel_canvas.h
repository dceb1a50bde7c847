// Pixel work on a borrowed 32-bit top-down buffer (0x00RRGGBB, the skin's own
// colour layout). Every operation clips what it is given to the buffer first
// and does nothing when nothing of it is left, so a rectangle from any
// window size, inverted or far outside, never writes past the pixels. Pure
// memory work: the Windows canvas lends its DIB section to it, and the fuzz
// target a plain array.
#pragma once

#include <cstdint>

#include "skinkit/skin.h"
#include "skinkit/frame_layout.h"

namespace skinkit::frame {

class PixelCanvas {
 public:
  PixelCanvas() = default;  // no pixels: every operation does nothing
  PixelCanvas(std::uint32_t* pixels, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // The part of `r` inside the buffer; an all-zero rectangle when none is.
  Rect clip(const Rect& r) const;

  void fill(const Rect& r, Colour c);
  // From `top` on r's first row to `bottom` on its last.
  void verticalGradient(const Rect& r, Colour top, Colour bottom);
  void frameRect(const Rect& r, Colour c, int thickness = 1);
  // Tints an 8-bit coverage mask with `c` at (x, y).
  void blendCoverage(int x, int y, const Glyph& mask, Colour c);
  // Composites a premultiplied ARGB image, tiled across r from its top-left.
  void tileImage(const Rect& r, const Image& image);

 private:
  std::uint32_t* row(int y) const;

  std::uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace skinkit::frame
