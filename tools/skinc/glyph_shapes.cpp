#include "skinc/glyph_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace skinc {
namespace {

using Inside = std::function<bool(double x, double y)>;

// 8 x 8 samples per pixel.
skinkit::Glyph rasterise(int width, int height, const Inside& inside) {
  constexpr int kSamples = 8;
  skinkit::Glyph g;
  g.width = static_cast<std::uint16_t>(width);
  g.height = static_cast<std::uint16_t>(height);
  g.coverage.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
      g.coverage[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>((hits * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
    }
  return g;
}

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

struct Rect {
  double left, top, right, bottom;
  bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The outline of `r`: `stroke` thick, the top edge `stroke + title` thick.
bool onOutline(const Rect& r, double stroke, double title, double x, double y) {
  if (!r.contains(x, y)) return false;
  const Rect inner{r.left + stroke, r.top + stroke + title, r.right - stroke, r.bottom - stroke};
  return !inner.contains(x, y);
}

}  // namespace

const char* shapeNames() { return "cross, bar, box, boxes, chevron-down, chevron-up, disc, ring"; }

bool drawShape(const std::string& shape, const ShapeParams& p, skinkit::Glyph& out) {
  const double w = p.width, h = p.height, s = p.stroke, half = p.stroke / 2;
  Inside inside;
  if (shape == "cross") {
    inside = [=](double x, double y) {
      return segmentDistance(x, y, half, half, w - half, h - half) <= half ||
             segmentDistance(x, y, w - half, half, half, h - half) <= half;
    };
  } else if (shape == "bar") {
    double top = h - s;
    if (p.align == "middle") top = (h - s) / 2;
    else if (p.align == "top") top = 0;
    else if (p.align != "bottom") return false;
    inside = [=](double x, double y) { return y >= top && y < top + s; };
  } else if (shape == "box") {
    inside = [=](double x, double y) { return onOutline({0, 0, w, h}, s, p.title, x, y); };
  } else if (shape == "boxes") {
    // Two overlapping windows: the back one peeks out above and to the right.
    const double shift = std::max(2.0, std::round(std::min(w, h) * 0.25));
    const Rect front{0, shift, w - shift, h};
    const Rect back{shift, 0, w, h - shift};
    inside = [=](double x, double y) {
      if (onOutline(front, s, p.title, x, y)) return true;
      return !front.contains(x, y) && onOutline(back, s, p.title, x, y);
    };
  } else if (shape == "chevron-down" || shape == "chevron-up") {
    const bool down = shape == "chevron-down";
    const double yOuter = down ? h * 0.3 : h * 0.7, yTip = down ? h * 0.7 : h * 0.3;
    inside = [=](double x, double y) {
      return segmentDistance(x, y, half, yOuter, w / 2, yTip) <= half ||
             segmentDistance(x, y, w / 2, yTip, w - half, yOuter) <= half;
    };
  } else if (shape == "disc") {
    inside = [=](double x, double y) { return std::hypot(x - w / 2, y - h / 2) <= std::min(w, h) / 2; };
  } else if (shape == "ring") {
    inside = [=](double x, double y) {
      const double r = std::min(w, h) / 2, d = std::hypot(x - w / 2, y - h / 2);
      return d <= r && d >= r - s;
    };
  } else {
    return false;
  }
  out = rasterise(p.width, p.height, inside);
  return true;
}

}  // namespace skinc
