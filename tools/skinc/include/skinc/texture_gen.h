// Procedural textures: a vertical colour and alpha gradient whose alpha a
// deterministic pattern modulates (plain noise, or wood grain, stone, linen,
// brushed metal, paper), made into a premultiplied-ARGB image. Every pattern
// repeats seamlessly across the image's width and height, so it tiles.
#pragma once

#include <cstdint>
#include <string>

#include "skinkit/skin.h"

namespace skinc {

struct TextureParams {
  int width = 1;
  int height = 1;
  skinkit::Colour top = 0xFFFFFF;
  int topAlpha = 0;        // 0..255
  skinkit::Colour bottom = 0xFFFFFF;
  int bottomAlpha = 0;
  int noise = 0;           // 0..100: alpha jitter, in percent of full alpha
  std::string grain = "none";  // none (per pixel), horizontal (per row), vertical (per column)
  std::uint32_t seed = 1;
  std::string pattern = "noise";  // noise (shaped by grain), wood, stone, linen, metal, paper
};

// false when `grain` or `pattern` is not a known name.
bool makeTexture(const TextureParams& params, skinkit::Image& out);

}  // namespace skinc
