// Writes a Skin as a skin file (docs/skin-format.md). The fields are written
// as they are, unchecked, so tests can make files that the reader must refuse.
// A non-empty password protects the file. With a compressor, every chunk
// that comes out smaller compressed is stored as a DEFL chunk (and the file
// as version 2); protection then encrypts the compressed payloads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skinkit/skin.h"

namespace skinkit {

// Compresses `size` bytes as a raw DEFLATE stream into `out`; false when it
// cannot, and the chunk is then stored plain. The library itself only reads
// DEFLATE: the compressor comes from the build tools.
using DeflateFunction = bool (*)(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);

std::vector<std::uint8_t> writeSkin(const Skin& skin, const std::string& password = "",
                                    DeflateFunction deflate = nullptr);

}  // namespace skinkit
