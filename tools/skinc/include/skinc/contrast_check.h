// Legibility of a skin's state colours: each text colour against the surface
// it is drawn on, in every state, by the contrast ratio of relative
// luminances ((L1 + 0.05) / (L2 + 0.05)). Surfaces are taken as painted: the
// palette colour with the skin's gradient and the texture's row average laid
// over it, sampled down the surface.
#pragma once

#include <string>
#include <vector>

#include "skinkit/skin.h"

namespace skinc {

constexpr double kMinTextContrast = 4.5;   // caption titles, button labels, client text
constexpr double kMinGlyphContrast = 3.0;  // caption-button glyphs (symbols, not text)

double contrastRatio(skinkit::Colour a, skinkit::Colour b);

// One line per pairing below its minimum, e.g. "caption_text_inactive on the
// inactive caption: 3.1:1 (needs 4.5:1)"; empty when the skin reads well.
std::vector<std::string> contrastProblems(const skinkit::Skin& skin);

}  // namespace skinc
