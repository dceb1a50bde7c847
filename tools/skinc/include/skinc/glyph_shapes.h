// Caption-button glyphs drawn from a few parameters: antialiased coverage
// masks for the shapes a skin's text form can name.
#pragma once

#include <string>

#include "skinkit/skin.h"

namespace skinc {

struct ShapeParams {
  int width = 10;
  int height = 10;
  double stroke = 1.0;   // line thickness in pixels
  double title = 0;      // box, boxes: extra thickness of the top edge
  std::string align = "bottom";  // bar: bottom, middle or top
};

// Known shape names, for error messages.
const char* shapeNames();
// false when `shape` is not a known name.
bool drawShape(const std::string& shape, const ShapeParams& params, skinkit::Glyph& out);

}  // namespace skinc
