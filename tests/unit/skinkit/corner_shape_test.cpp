#include "skinkit/corner_shape.h"

#include <gtest/gtest.h>

namespace skinkit::frame {
namespace {

// The rows that CreateRoundRectRgn(0, 0, w + 1, h + 1, 2r, 2r) leaves out of
// a window region, read with PtInRegion under Wine 8 (the Windows kit's
// rounded window), the same at the top and the bottom.
TEST(CornerShape, CutsTheRowsOfTheWindowsRegion) {
  const struct {
    int radius;
    std::vector<int> rows;
  } cases[] = {
      {2, {1}},
      {3, {2, 1}},
      {4, {2, 1}},
      {5, {3, 2, 1}},
      {6, {4, 2, 1, 1}},
      {8, {5, 4, 2, 2, 1}},
      {11, {8, 6, 4, 3, 2, 2, 1, 1}},
      {16, {12, 9, 8, 6, 5, 4, 3, 3, 2, 1, 1, 1}},
      {24, {19, 16, 13, 12, 10, 9, 8, 7, 6, 5, 4, 4, 3, 2, 2, 2, 1, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(cornerInsets(c.radius), c.rows) << "radius " << c.radius;
}

TEST(CornerShape, SmallAndHugeRadiiAreSafe) {
  for (int radius : {-5, 0, 1}) EXPECT_TRUE(cornerInsets(radius).empty()) << radius;
  const auto big = cornerInsets(4096);
  ASSERT_FALSE(big.empty());
  EXPECT_LT(big.front(), 4096);
  for (std::size_t i = 1; i < big.size(); ++i) EXPECT_LE(big[i], big[i - 1]);
  EXPECT_TRUE(cornerInsets(4097).empty());
}

}  // namespace
}  // namespace skinkit::frame
