// The skin compiler's compressor for DEFL chunks: zlib's raw DEFLATE at its
// maximum compression. Host tools only; the library has its own decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skinc {

// Fits skinkit::DeflateFunction.
bool zlibDeflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);

}  // namespace skinc
