// The skin the native client's windows wear: read once from the carried
// bundle and kept for the life of the program.
#pragma once

#include <cstdint>

#include "skinkit/frame_render.h"
#include "skinkit/skin.h"

namespace skinning::gtk {

// The frame, its caption and the controls' places are pixels of the
// window's own (logical) size, so that the window keeps its outer size and
// whole frame at any font DPI (Xft.dpi, GDK_DPI_SCALE); GDK_SCALE scales the
// whole window. The skin is laid out as at 96 dots per inch, as the Windows
// program, which is not DPI-aware, always sees it.
constexpr int kFrameDpi = 96;

struct SkinInForce {
  skinkit::Skin skin;
  int dpi = kFrameDpi;
  skinkit::paint::GlyphSet glyphs;
};

// Null while no skin is in force.
const SkinInForce* skinInForce();

// Puts `skin` in force and tells every attached frame.
void putInForce(const skinkit::Skin& skin);

}  // namespace skinning::gtk
