// The skin the native client's windows wear: read once from the carried
// bundle and kept for the life of the program.
#pragma once

#include <cstdint>

#include "skinkit/frame_render.h"
#include "skinkit/skin.h"

namespace skin::gtk {

struct SkinInForce {
  skinkit::Skin skin;
  int dpi = 96;
  skinkit::paint::GlyphSet glyphs;
};

// Null while no skin is in force.
const SkinInForce* skinInForce();

// Puts `skin` in force and tells every attached frame.
void putInForce(const skinkit::Skin& skin);

// The screen's DPI as GDK reports it, 96 when it does not know.
int screenDpi();

}  // namespace skin::gtk
