#include "dib_canvas.h"

#include <algorithm>

namespace skinkit::win {
namespace {

std::uint32_t blend(std::uint32_t dst, Colour src, unsigned alpha) {
  const unsigned inv = 255 - alpha;
  const unsigned r = (((src >> 16) & 0xFF) * alpha + ((dst >> 16) & 0xFF) * inv + 127) / 255;
  const unsigned g = (((src >> 8) & 0xFF) * alpha + ((dst >> 8) & 0xFF) * inv + 127) / 255;
  const unsigned b = ((src & 0xFF) * alpha + (dst & 0xFF) * inv + 127) / 255;
  return (r << 16) | (g << 8) | b;
}

}  // namespace

COLORREF toColorRef(Colour c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

DibCanvas::~DibCanvas() { release(); }

void DibCanvas::release() {
  if (dc_) {
    ::SelectObject(dc_, oldBitmap_);
    ::DeleteDC(dc_);
  }
  if (bitmap_) ::DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  oldBitmap_ = nullptr;
  bits_ = nullptr;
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
  width_ = width;
  height_ = height;
  return true;
}

bool DibCanvas::reserve(int width, int height) {
  if (dc_ && width <= width_ && height <= height_) return true;
  return resize(std::max(width, width_), std::max(height, height_));
}

frame::Rect DibCanvas::clip(const frame::Rect& r) const {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width_), std::min(r.bottom, height_)};
}

void DibCanvas::fill(const frame::Rect& area, Colour c) {
  const auto r = clip(area);
  for (int y = r.top; y < r.bottom; ++y) std::fill(bits_ + y * width_ + r.left, bits_ + y * width_ + r.right, c);
}

void DibCanvas::verticalGradient(const frame::Rect& area, Colour top, Colour bottom) {
  const auto r = clip(area);
  const int span = std::max(area.height() - 1, 1);
  for (int y = r.top; y < r.bottom; ++y) {
    const unsigned t = static_cast<unsigned>(std::clamp((y - area.top) * 255 / span, 0, 255));
    const Colour row = blend(top, bottom, t);
    std::fill(bits_ + y * width_ + r.left, bits_ + y * width_ + r.right, row);
  }
}

void DibCanvas::frameRect(const frame::Rect& r, Colour c, int t) {
  fill({r.left, r.top, r.right, r.top + t}, c);
  fill({r.left, r.bottom - t, r.right, r.bottom}, c);
  fill({r.left, r.top + t, r.left + t, r.bottom - t}, c);
  fill({r.right - t, r.top + t, r.right, r.bottom - t}, c);
}

void DibCanvas::blendCoverage(int x0, int y0, const Glyph& mask, Colour c) {
  if (mask.coverage.size() < static_cast<std::size_t>(mask.width) * mask.height) return;
  for (int gy = 0; gy < mask.height; ++gy) {
    const int y = y0 + gy;
    if (y < 0 || y >= height_) continue;
    for (int gx = 0; gx < mask.width; ++gx) {
      const int x = x0 + gx;
      if (x < 0 || x >= width_) continue;
      const unsigned a = mask.coverage[static_cast<std::size_t>(gy) * mask.width + gx];
      if (a == 0) continue;
      std::uint32_t& px = bits_[y * width_ + x];
      px = a == 255 ? c : blend(px, c, a);
    }
  }
}

void DibCanvas::tileImage(const frame::Rect& area, const Image& image) {
  if (image.width == 0 || image.height == 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
    return;
  const auto r = clip(area);
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* src = image.pixels.data() + ((y - area.top) % image.height) * image.width;
    for (int x = r.left; x < r.right; ++x) {
      const std::uint32_t s = src[(x - area.left) % image.width];
      const unsigned a = s >> 24;
      if (a == 0) continue;
      std::uint32_t& d = bits_[y * width_ + x];
      const unsigned inv = 255 - a;
      // Premultiplied source: d = s + d * (1 - a).
      const unsigned red = std::min(255u, ((s >> 16) & 0xFF) + (((d >> 16) & 0xFF) * inv + 127) / 255);
      const unsigned green = std::min(255u, ((s >> 8) & 0xFF) + (((d >> 8) & 0xFF) * inv + 127) / 255);
      const unsigned blue = std::min(255u, (s & 0xFF) + ((d & 0xFF) * inv + 127) / 255);
      d = (red << 16) | (green << 8) | blue;
    }
  }
}

}  // namespace skinkit::win
