// The rounded corners of a skinned window's shape: how many pixels each of a
// corner's outermost rows leaves out. It is the outline that the Windows kit's
// window region has (a rounded rectangle whose corners are a circle of twice
// the radius across, as the system rasterises it), so a platform that shapes
// its windows by rows cuts the same pixels.
#pragma once

#include <vector>

namespace skinkit::frame {

// Row 0 is the window's top (or bottom) row; the list ends before the first
// row that is not cut. Empty for a radius below 2.
std::vector<int> cornerInsets(int radius);

}  // namespace skinkit::frame
