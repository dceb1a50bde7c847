/*
 * Creates, reuses and frees one bitmap that GDI and direct pixel code share. A change of size goes
 * through release() first, so after a failure the canvas is empty rather than stale.
 */
#include "dib_canvas.h"

#include <algorithm>

namespace skinkit::win32 {

COLORREF toColorRef(Colour c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

DibCanvas::~DibCanvas() { release(); }

void DibCanvas::release() {
  // A bitmap cannot be deleted while a DC holds it, so the DC's first bitmap goes back in.
  if (dc_) {
    ::SelectObject(dc_, oldBitmap_);
    ::DeleteDC(dc_);
  }
  if (bitmap_) ::DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  oldBitmap_ = nullptr;
  bits_ = nullptr;
  pixels_ = {};
  width_ = height_ = 0;
}

bool DibCanvas::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (dc_ && width == width_ && height == height_) return true;
  release();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) {
    ::DeleteObject(bitmap);
    return false;
  }
  bitmap_ = bitmap;
  dc_ = dc;
  oldBitmap_ = ::SelectObject(dc_, bitmap_);
  bits_ = static_cast<std::uint32_t*>(bits);
  pixels_ = paint::PixelCanvas(bits_, width, height, width);
  width_ = width;
  height_ = height;
  return true;
}

bool DibCanvas::reserve(int width, int height) {
  if (dc_ && width <= width_ && height <= height_) return true;
  // Each side grows on its own: 100 x 50 asked for 80 x 60 becomes 100 x 60.
  return resize(std::max(width, width_), std::max(height, height_));
}

paint::PixelCanvas DibCanvas::pixels(int width, int height) const {
  if (!bits_) return {};
  // The stride stays width_, since a narrower view still steps over full rows.
  return paint::PixelCanvas(bits_, std::clamp(width, 0, width_), std::clamp(height, 0, height_), width_);
}

}  // namespace skinkit::win32
