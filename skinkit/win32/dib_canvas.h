// An off-screen 32-bit top-down DIB section with its own memory DC. Pixels are
// 0x00RRGGBB, the skin's own colour layout, so fills and blends write them
// directly (through a clipping PixelCanvas over the section's bits); GDI text
// and icons draw into the same DC.
#pragma once

#include <windows.h>

#include <cstdint>

#include "skinkit/skin.h"
#include "skinkit/frame_layout.h"
#include "skinkit/pixel_canvas.h"

namespace skinkit::win {

class DibCanvas {
 public:
  DibCanvas() = default;
  ~DibCanvas();
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  // Exactly this size (contents undefined). False when GDI refuses.
  bool resize(int width, int height);
  // At least this size; only grows, for a shared scratch buffer.
  bool reserve(int width, int height);
  void release();

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return dc_ != nullptr; }

  // Direct pixel work, clipped to the canvas; callers flush GDI first
  // (beginPixels).
  void beginPixels() const { ::GdiFlush(); }
  void fill(const frame::Rect& r, Colour c) { pixels_.fill(r, c); }
  void verticalGradient(const frame::Rect& r, Colour top, Colour bottom) { pixels_.verticalGradient(r, top, bottom); }
  void frameRect(const frame::Rect& r, Colour c, int thickness = 1) { pixels_.frameRect(r, c, thickness); }
  // Tints an 8-bit coverage mask with `c` at (x, y).
  void blendCoverage(int x, int y, const Glyph& mask, Colour c) { pixels_.blendCoverage(x, y, mask, c); }
  // Composites a premultiplied ARGB image, tiled across r.
  void tileImage(const frame::Rect& r, const Image& image) { pixels_.tileImage(r, image); }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  paint::PixelCanvas pixels_;
  int width_ = 0, height_ = 0;
};

COLORREF toColorRef(Colour c);

}  // namespace skinkit::win
