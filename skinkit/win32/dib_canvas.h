// An off-screen 32-bit top-down DIB section with its own memory DC. Pixels are
// 0x00RRGGBB, the skin's own colour layout, so the portable painter writes
// them directly (through a clipping PixelCanvas over the section's bits); GDI
// text and icons draw into the same DC.
#pragma once

#include <windows.h>

#include <cstdint>

#include "skinkit/skin.h"
#include "skinkit/frame_layout.h"
#include "skinkit/pixel_canvas.h"

namespace skinkit::win32 {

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

  // Direct pixel work on the section's bits (the shared painter draws
  // through these); callers flush GDI first (beginPixels).
  void beginPixels() const { ::GdiFlush(); }
  paint::PixelCanvas& pixels() { return pixels_; }
  // The top-left `width` x `height` of the section (clipped to it), for a
  // shared buffer larger than what is painted.
  paint::PixelCanvas pixels(int width, int height) const;

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  paint::PixelCanvas pixels_;
  int width_ = 0, height_ = 0;
};

COLORREF toColorRef(Colour c);

}  // namespace skinkit::win32
