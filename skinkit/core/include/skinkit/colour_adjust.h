// Hue/saturation/value adjustment of a skin, applied once when a skin is
// attached (the kit's hue, saturation and value arguments).
#pragma once

#include "skinkit/skin.h"

namespace skinkit {

// hue: degrees, -180..180, rotates the colour wheel.
// saturation, value: -100..100; negative scales toward 0 (grey, black),
// positive moves the same fraction of the way toward full. Colours without a
// hue (greys) stay grey when saturation is raised.
struct Hsv {
  int hue;
  int saturation;
  int value;
};

Hsv clampHsv(Hsv hsv);
Colour adjustColour(Colour colour, Hsv hsv);
// The palette (glyph colours included) and the caption texture adjusted;
// metrics and glyph masks unchanged.
Skin adjustSkin(const Skin& skin, Hsv hsv);

}  // namespace skinkit
