#include "skinkit/builtin_glyphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skinkit::frame {
namespace {

struct Segment {
  float x0, y0, x1, y1;
};

float distanceToSegment(float px, float py, const Segment& s) {
  const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const float lengthSquared = dx * dx + dy * dy;
  float t = lengthSquared > 0 ? ((px - s.x0) * dx + (py - s.y0) * dy) / lengthSquared : 0.f;
  t = std::clamp(t, 0.f, 1.f);
  const float ex = s.x0 + t * dx - px, ey = s.y0 + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// Outline of an axis-aligned square, as four segments along pixel centres.
void addBox(std::vector<Segment>& out, float left, float top, float right, float bottom) {
  out.push_back({left, top, right, top});
  out.push_back({right, top, right, bottom});
  out.push_back({right, bottom, left, bottom});
  out.push_back({left, bottom, left, top});
}

std::vector<Segment> segmentsFor(GlyphId id, float size, float stroke) {
  const float lo = stroke / 2.f, hi = size - stroke / 2.f;
  std::vector<Segment> s;
  switch (id) {
    case GlyphId::Close:
      s.push_back({lo, lo, hi, hi});
      s.push_back({hi, lo, lo, hi});
      break;
    case GlyphId::Minimise: s.push_back({lo, size / 2.f, hi, size / 2.f}); break;
    case GlyphId::Maximise: addBox(s, lo, lo, hi, hi); break;
    case GlyphId::Restore: {
      const float offset = std::max(2.f, size / 5.f);
      addBox(s, lo, lo + offset, hi - offset, hi);
      s.push_back({lo + offset, lo + offset, lo + offset, lo});
      s.push_back({lo + offset, lo, hi, lo});
      s.push_back({hi, lo, hi, hi - offset});
      s.push_back({hi, hi - offset, hi - offset, hi - offset});
      break;
    }
    default: break;
  }
  return s;
}

}  // namespace

Glyph builtinGlyph(GlyphId id, int size, int stroke) {
  Glyph g;
  size = std::clamp(size, 1, 256);
  stroke = std::clamp(stroke, 1, size);
  g.width = g.height = static_cast<std::uint16_t>(size);
  g.coverage.assign(static_cast<std::size_t>(size) * size, 0);
  const auto segments = segmentsFor(id, static_cast<float>(size), static_cast<float>(stroke));
  const float half = stroke / 2.f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float nearest = 1e9f;
      for (const auto& seg : segments) nearest = std::min(nearest, distanceToSegment(x + .5f, y + .5f, seg));
      const float a = std::clamp(half + 0.5f - nearest, 0.f, 1.f);
      g.coverage[static_cast<std::size_t>(y) * size + x] = static_cast<std::uint8_t>(a * 255.f + .5f);
    }
  }
  return g;
}

Glyph scaleGlyph(const Glyph& source, int dpi) {
  if (dpi <= 0) dpi = 96;
  const std::size_t sourceSize = static_cast<std::size_t>(source.width) * source.height;
  if (dpi == 96 || source.width == 0 || source.height == 0 || source.coverage.size() < sourceSize) return source;
  Glyph g;
  g.width = static_cast<std::uint16_t>(std::clamp((source.width * dpi + 48) / 96, 1, 1024));
  g.height = static_cast<std::uint16_t>(std::clamp((source.height * dpi + 48) / 96, 1, 1024));
  g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
  const float sx = static_cast<float>(source.width) / g.width, sy = static_cast<float>(source.height) / g.height;
  for (int y = 0; y < g.height; ++y) {
    const float y0 = y * sy, y1 = (y + 1) * sy;
    for (int x = 0; x < g.width; ++x) {
      const float x0 = x * sx, x1 = (x + 1) * sx;
      float sum = 0.f, area = 0.f;
      for (int v = static_cast<int>(y0); v < source.height && v < y1; ++v) {
        const float wy = std::min(y1, v + 1.f) - std::max(y0, static_cast<float>(v));
        for (int u = static_cast<int>(x0); u < source.width && u < x1; ++u) {
          const float wx = std::min(x1, u + 1.f) - std::max(x0, static_cast<float>(u));
          sum += wx * wy * source.coverage[static_cast<std::size_t>(v) * source.width + u];
          area += wx * wy;
        }
      }
      g.coverage[static_cast<std::size_t>(y) * g.width + x] =
          static_cast<std::uint8_t>(std::clamp(area > 0 ? sum / area + .5f : 0.f, 0.f, 255.f));
    }
  }
  return g;
}

}  // namespace skinkit::frame
