// Caption-button glyphs for skins that carry none: thin anti-aliased strokes
// drawn as coverage masks at the size the window's DPI asks for.
#pragma once

#include "skinkit/skin.h"

namespace skinkit::frame {

// A square glyph `size` pixels wide with strokes `stroke` pixels thick.
Glyph builtinGlyph(GlyphId id, int size, int stroke);

// A skin's glyph (drawn for 96 DPI) resampled for `dpi`: each target pixel
// takes the average coverage of the source area it spans.
Glyph scaleGlyph(const Glyph& glyph, int dpi);

}  // namespace skinkit::frame
