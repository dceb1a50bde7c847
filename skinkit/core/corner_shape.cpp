#include "skinkit/corner_shape.h"

#include <cstdint>

namespace skinkit::frame {

std::vector<int> cornerInsets(int radius) {
  std::vector<int> insets;
  if (radius < 2 || radius > 4096) return insets;
  // One quadrant of a circle filling a 2r x 2r box, walked with the integer
  // error-term method of A. Zingl ("A Rasterizing Algorithm for Drawing
  // Curves"): from its right-most pixel (x = 2r - 1 in the box, the middle
  // row) row by row outwards, keeping each row's right-most pixel.
  const std::int64_t extent = 2 * static_cast<std::int64_t>(radius) - 1;
  const std::int64_t step = 8 * extent * extent;
  std::int64_t dx = 4 * extent * extent * (1 - extent);
  std::int64_t dy = 4 * extent * extent * (1 + extent % 2);
  std::int64_t error = dx + dy + extent * extent * (extent % 2);
  std::vector<std::int64_t> rightmost(static_cast<std::size_t>(radius), extent);
  std::int64_t x = extent;
  int row = 0;  // counted from the middle
  for (int guard = 0; x >= radius && guard < 8 * radius; ++guard) {
    const std::int64_t twice = 2 * error;
    if (twice >= dx) {
      --x;
      dx += step;
      error += dx;
    }
    if (twice <= dy) {
      ++row;
      dy += step;
      error += dy;
      if (row < radius) rightmost[static_cast<std::size_t>(row)] = x;
    }
  }
  // The box's top row is the one farthest from the middle.
  for (int r = radius - 1; r >= 0; --r) {
    const std::int64_t inset = extent - rightmost[static_cast<std::size_t>(r)];
    if (inset <= 0) break;
    insets.push_back(static_cast<int>(inset));
  }
  return insets;
}

}  // namespace skinkit::frame
