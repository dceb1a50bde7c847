// An off-screen 32-bit top-down DIB section with its own memory DC. Pixels are
// 0x00RRGGBB, the skin's own colour layout, so fills and blends write them
// directly; GDI text and icons draw into the same DC.
#pragma once

#include <windows.h>

#include <cstdint>

#include "skinkit/skin.h"
#include "skinkit/frame_layout.h"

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

  // Direct pixel work; callers flush GDI first (beginPixels).
  void beginPixels() const { ::GdiFlush(); }
  void fill(const frame::Rect& r, Colour c);
  void verticalGradient(const frame::Rect& r, Colour top, Colour bottom);
  void frameRect(const frame::Rect& r, Colour c, int thickness = 1);
  // Tints an 8-bit coverage mask with `c` at (x, y).
  void blendCoverage(int x, int y, const Glyph& mask, Colour c);
  // Composites a premultiplied ARGB image, tiled across r.
  void tileImage(const frame::Rect& r, const Image& image);

 private:
  frame::Rect clip(const frame::Rect& r) const;

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

COLORREF toColorRef(Colour c);

}  // namespace skinkit::win
