// A small PNG decoder for the images a skin's text form names: 8-bit RGBA,
// RGB and grey with alpha, not interlaced, every filter, every chunk's CRC
// checked. The pixels come out premultiplied, as the skin file stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "skinkit/skin.h"

namespace skinc {

// Decodes a whole PNG file. On failure returns false with a short reason in
// `error` and leaves `out` unchanged. Images wider or taller than `maxSide`
// are refused.
bool decodePng(const std::uint8_t* data, std::size_t size, int maxSide, skinkit::Image& out, std::string& error);

}  // namespace skinc
