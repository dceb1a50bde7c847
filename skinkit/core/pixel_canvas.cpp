#include "skinkit/pixel_canvas.h"

#include <algorithm>

namespace skinkit::paint {
namespace {

// Rectangles may come from any arithmetic: keep the maths in 64 bits.
using Wide = std::int64_t;

bool validMask(const Glyph& g) {
  return g.width > 0 && g.height > 0 && g.coverage.size() >= static_cast<std::size_t>(g.width) * g.height;
}

bool validImage(const Image& i) {
  return i.width > 0 && i.height > 0 && i.pixels.size() >= static_cast<std::size_t>(i.width) * i.height;
}

Wide wrap(Wide value, Wide period) {
  const Wide m = value % period;
  return m < 0 ? m + period : m;
}

// Premultiplied source over an opaque destination: d = s + d * (1 - a).
void over(std::uint32_t& d, std::uint32_t s) {
  const unsigned a = s >> 24;
  if (a == 0) return;
  const unsigned inv = 255 - a;
  const unsigned red = std::min(255u, ((s >> 16) & 0xFF) + (((d >> 16) & 0xFF) * inv + 127) / 255);
  const unsigned green = std::min(255u, ((s >> 8) & 0xFF) + (((d >> 8) & 0xFF) * inv + 127) / 255);
  const unsigned blue = std::min(255u, (s & 0xFF) + ((d & 0xFF) * inv + 127) / 255);
  d = (red << 16) | (green << 8) | blue;
}

// One axis of a nine-slice: `head` and `tail` source pixels kept 1:1 at the
// ends of a target `span` long, the `size - head - tail` between stretched.
struct SliceAxis {
  SliceAxis(Wide span, Wide size, Wide head, Wide tail)
      : span(span), size(size), head(head), headSpan(head), tailSpan(tail), middle(size - head - tail) {
    if (span < head + tail) {
      // Too small for both ends: they share the span in proportion, cut short.
      headSpan = span * head / (head + tail);
      tailSpan = span - headSpan;
    }
  }
  Wide stretch() const { return span - headSpan - tailSpan; }
  // The source pixel of target pixel `offset` (0 .. span-1); -1 in a stretch
  // with no source pixels. Nearest neighbour, sampled at each pixel's centre.
  Wide source(Wide offset) const {
    if (offset < headSpan) return offset;
    if (offset >= span - tailSpan) return size - (span - offset);
    if (middle <= 0) return -1;
    return head + ((offset - headSpan) * 2 + 1) * middle / (stretch() * 2);
  }

  Wide span, size, head, headSpan, tailSpan, middle;
};

}  // namespace

std::uint32_t blend(std::uint32_t dst, Colour src, unsigned alpha) {
  alpha = std::min(alpha, 255u);
  const unsigned inv = 255 - alpha;
  const unsigned r = (((src >> 16) & 0xFF) * alpha + ((dst >> 16) & 0xFF) * inv + 127) / 255;
  const unsigned g = (((src >> 8) & 0xFF) * alpha + ((dst >> 8) & 0xFF) * inv + 127) / 255;
  const unsigned b = ((src & 0xFF) * alpha + (dst & 0xFF) * inv + 127) / 255;
  return (r << 16) | (g << 8) | b;
}

std::uint32_t gradientAt(const Gradient& g, std::int64_t i, std::int64_t steps) {
  if (g.stops.empty()) return 0;
  // Position along the ramp in 1/256 of a stop-position unit: 0 .. 255 * 256.
  const Wide at = steps > 1 ? std::clamp<Wide>(i, 0, steps - 1) * (255 * 256) / (steps - 1) : 0;
  std::size_t next = 1;
  while (next < g.stops.size() - 1 && Wide(g.stops[next].position) * 256 < at) ++next;
  const GradientStop& a = g.stops[next - 1];
  const GradientStop& b = g.stops[next];
  const Wide from = Wide(a.position) * 256, span = (Wide(b.position) - a.position) * 256;
  const Wide t = span > 0 ? std::clamp<Wide>((at - from) * 256 / span, 0, 256) : 256;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const Wide ca = (a.argb >> shift) & 0xFF, cb = (b.argb >> shift) & 0xFF;
    out |= static_cast<std::uint32_t>((ca * (256 - t) + cb * t + 128) / 256) << shift;
  }
  return out;
}

PixelCanvas::PixelCanvas(std::uint32_t* pixels, int width, int height, int stride) {
  if (pixels && width > 0 && height > 0 && stride >= width) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    stride_ = stride;
  }
  resetClip();
}

void PixelCanvas::resetClip() { clip_ = {0, 0, width_, height_}; }

void PixelCanvas::setClip(const Rect& r) {
  resetClip();
  clip_ = clipped(r);
}

Rect PixelCanvas::clipped(const Rect& r) const {
  Rect c{std::max(r.left, clip_.left), std::max(r.top, clip_.top), std::min(r.right, clip_.right),
         std::min(r.bottom, clip_.bottom)};
  if (c.right <= c.left || c.bottom <= c.top) return {};
  return c;
}

Colour PixelCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return row(y)[x];
}

void PixelCanvas::fill(const Rect& area, Colour c) {
  const Rect r = clipped(area);
  for (int y = r.top; y < r.bottom; ++y) std::fill(row(y) + r.left, row(y) + r.right, c);
}

void PixelCanvas::verticalGradient(const Rect& area, Colour top, Colour bottom) {
  const Rect r = clipped(area);
  const Wide span = std::max<Wide>(Wide(area.bottom) - area.top - 1, 1);
  for (int y = r.top; y < r.bottom; ++y) {
    const Wide t = std::clamp<Wide>((Wide(y) - area.top) * 255 / span, 0, 255);
    std::fill(row(y) + r.left, row(y) + r.right, blend(top, bottom, static_cast<unsigned>(t)));
  }
}

void PixelCanvas::overlayGradient(const Rect& area, const Gradient& g) {
  if (g.stops.size() < 2) return;
  const Rect r = clipped(area);
  if (r.empty()) return;
  const bool vertical = g.direction == GradientDirection::Vertical;
  const Wide steps = vertical ? Wide(area.bottom) - area.top : Wide(area.right) - area.left;
  auto paintSpan = [](std::uint32_t* out, int from, int to, std::uint32_t argb) {
    const unsigned a = argb >> 24;
    if (a == 0) return;
    const Colour c = argb & 0xFFFFFF;
    for (int x = from; x < to; ++x) out[x] = a == 255 ? c : blend(out[x], c, a);
  };
  if (vertical) {
    for (int y = r.top; y < r.bottom; ++y) paintSpan(row(y), r.left, r.right, gradientAt(g, Wide(y) - area.top, steps));
    return;
  }
  for (int x = r.left; x < r.right; ++x) {
    const std::uint32_t argb = gradientAt(g, Wide(x) - area.left, steps);
    for (int y = r.top; y < r.bottom; ++y) paintSpan(row(y), x, x + 1, argb);
  }
}

void PixelCanvas::frameRect(const Rect& r, Colour c, int thickness) {
  if (thickness <= 0 || r.right <= r.left || r.bottom <= r.top) return;
  const Wide t = std::min<Wide>(thickness, std::max<Wide>(Wide(r.right) - r.left, Wide(r.bottom) - r.top));
  auto at = [](Wide v) { return static_cast<int>(std::clamp<Wide>(v, INT32_MIN, INT32_MAX)); };
  const int innerTop = at(Wide(r.top) + t), innerBottom = at(Wide(r.bottom) - t);
  fill({r.left, r.top, r.right, innerTop}, c);
  fill({r.left, std::max(innerBottom, innerTop), r.right, r.bottom}, c);
  fill({r.left, innerTop, at(Wide(r.left) + t), innerBottom}, c);
  fill({at(Wide(r.right) - t), innerTop, r.right, innerBottom}, c);
}

void PixelCanvas::blendCoverage(int x0, int y0, const Glyph& mask, Colour c) {
  if (!validMask(mask)) return;
  const Rect r = clipped({x0, y0, static_cast<int>(std::min<Wide>(Wide(x0) + mask.width, INT32_MAX)),
                          static_cast<int>(std::min<Wide>(Wide(y0) + mask.height, INT32_MAX))});
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint8_t* cover = mask.coverage.data() + static_cast<std::size_t>(y - y0) * mask.width;
    std::uint32_t* out = row(y);
    for (int x = r.left; x < r.right; ++x) {
      const unsigned a = cover[x - x0];
      if (a == 0) continue;
      out[x] = a == 255 ? c : blend(out[x], c, a);
    }
  }
}

void PixelCanvas::tileImage(const Rect& area, const Image& image) {
  if (!validImage(image)) return;
  const Rect r = clipped(area);
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* src = image.pixels.data() + wrap(Wide(y) - area.top, image.height) * image.width;
    std::uint32_t* out = row(y);
    for (int x = r.left; x < r.right; ++x) over(out[x], src[wrap(Wide(x) - area.left, image.width)]);
  }
}

void PixelCanvas::nineSlice(const Rect& area, const SliceImage& slice) {
  const Image& image = slice.image;
  if (!validImage(image) || slice.left + slice.right > image.width || slice.top + slice.bottom > image.height) return;
  const Rect r = clipped(area);
  if (r.empty()) return;  // also an inverted area, whose spans would be negative
  const SliceAxis across(Wide(area.right) - area.left, image.width, slice.left, slice.right);
  const SliceAxis down(Wide(area.bottom) - area.top, image.height, slice.top, slice.bottom);
  const Wide left = area.left, middleFrom = left + across.headSpan, tailFrom = left + across.span - across.tailSpan;
  for (int y = r.top; y < r.bottom; ++y) {
    const Wide sy = down.source(Wide(y) - area.top);
    if (sy < 0) continue;
    const std::uint32_t* src = image.pixels.data() + sy * image.width;
    std::uint32_t* out = row(y);
    // The corners map 1:1; the middle steps through its source pixels with
    // one division per row rather than one per pixel.
    int x = r.left;
    for (; x < r.right && x < middleFrom; ++x) over(out[x], src[x - left]);
    if (across.middle > 0 && x < r.right && x < tailFrom) {
      const Wide step = across.middle * 2, period = across.stretch() * 2;
      const Wide at = (Wide(x) - middleFrom) * 2 + 1;
      Wide index = across.head + at * across.middle / period, rest = at * across.middle % period;
      for (; x < r.right && x < tailFrom; ++x) {
        over(out[x], src[index]);
        for (rest += step; rest >= period; rest -= period) ++index;
      }
    }
    for (x = static_cast<int>(std::max<Wide>(x, tailFrom)); x < r.right; ++x)
      over(out[x], src[across.size - (left + across.span - x)]);
  }
}

}  // namespace skinkit::paint
