#include "skinkit/pixel_canvas.h"

#include <algorithm>
#include <cstddef>

namespace skinkit::frame {
namespace {

std::uint32_t blend(std::uint32_t dst, Colour src, unsigned alpha) {
  const unsigned inv = 255 - alpha;
  const unsigned r = (((src >> 16) & 0xFF) * alpha + ((dst >> 16) & 0xFF) * inv + 127) / 255;
  const unsigned g = (((src >> 8) & 0xFF) * alpha + ((dst >> 8) & 0xFF) * inv + 127) / 255;
  const unsigned b = ((src & 0xFF) * alpha + (dst & 0xFF) * inv + 127) / 255;
  return (r << 16) | (g << 8) | b;
}

// Offsets within a rectangle can exceed int for coordinates far apart.
long long offset(int from, int to) { return static_cast<long long>(to) - from; }

}  // namespace

PixelCanvas::PixelCanvas(std::uint32_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return;
  pixels_ = pixels;
  width_ = width;
  height_ = height;
}

std::uint32_t* PixelCanvas::row(int y) const {
  return pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
}

Rect PixelCanvas::clip(const Rect& r) const {
  const Rect inside{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width_), std::min(r.bottom, height_)};
  if (!pixels_ || inside.empty()) return {};
  return inside;
}

void PixelCanvas::fill(const Rect& area, Colour c) {
  const Rect r = clip(area);
  if (r.empty()) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(row(y) + r.left, row(y) + r.right, c);
}

void PixelCanvas::verticalGradient(const Rect& area, Colour top, Colour bottom) {
  const Rect r = clip(area);
  if (r.empty()) return;
  const long long span = std::max(offset(area.top, area.bottom) - 1, 1LL);
  for (int y = r.top; y < r.bottom; ++y) {
    const long long t = std::clamp(offset(area.top, y) * 255 / span, 0LL, 255LL);
    const Colour shade = blend(top, bottom, static_cast<unsigned>(t));
    std::fill(row(y) + r.left, row(y) + r.right, shade);
  }
}

void PixelCanvas::frameRect(const Rect& r, Colour c, int t) {
  if (t <= 0 || r.empty()) return;
  t = static_cast<int>(std::min({static_cast<long long>(t), offset(r.left, r.right), offset(r.top, r.bottom)}));
  fill({r.left, r.top, r.right, r.top + t}, c);
  fill({r.left, r.bottom - t, r.right, r.bottom}, c);
  fill({r.left, r.top + t, r.left + t, r.bottom - t}, c);
  fill({r.right - t, r.top + t, r.right, r.bottom - t}, c);
}

void PixelCanvas::blendCoverage(int x0, int y0, const Glyph& mask, Colour c) {
  if (mask.coverage.size() < static_cast<std::size_t>(mask.width) * mask.height) return;
  const Rect r = clip({x0, y0, static_cast<int>(std::min<long long>(x0 + static_cast<long long>(mask.width), width_)),
                       static_cast<int>(std::min<long long>(y0 + static_cast<long long>(mask.height), height_))});
  if (r.empty()) return;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint8_t* coverage = mask.coverage.data() + static_cast<std::size_t>(offset(y0, y)) * mask.width;
    for (int x = r.left; x < r.right; ++x) {
      const unsigned a = coverage[offset(x0, x)];
      if (a == 0) continue;
      std::uint32_t& px = row(y)[x];
      px = a == 255 ? c : blend(px, c, a);
    }
  }
}

void PixelCanvas::tileImage(const Rect& area, const Image& image) {
  if (image.width == 0 || image.height == 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
    return;
  const Rect r = clip(area);
  if (r.empty()) return;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* src = image.pixels.data() + (offset(area.top, y) % image.height) * image.width;
    for (int x = r.left; x < r.right; ++x) {
      const std::uint32_t s = src[offset(area.left, x) % image.width];
      const unsigned a = s >> 24;
      if (a == 0) continue;
      std::uint32_t& d = row(y)[x];
      const unsigned inv = 255 - a;
      // Premultiplied source: d = s + d * (1 - a).
      const unsigned red = std::min(255u, ((s >> 16) & 0xFF) + (((d >> 16) & 0xFF) * inv + 127) / 255);
      const unsigned green = std::min(255u, ((s >> 8) & 0xFF) + (((d >> 8) & 0xFF) * inv + 127) / 255);
      const unsigned blue = std::min(255u, (s & 0xFF) + ((d & 0xFF) * inv + 127) / 255);
      d = (red << 16) | (green << 8) | blue;
    }
  }
}

}  // namespace skinkit::frame
