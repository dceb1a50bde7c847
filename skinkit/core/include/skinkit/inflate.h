// A small decoder of raw DEFLATE streams (RFC 1951, no zlib or gzip
// wrapper), for the compressed chunks of skin files. It decodes into a buffer
// the caller gives and allocates nothing; damaged or hostile input gives an
// error, never a read or write outside the two buffers, and its work is
// bounded by the sizes of the two.
#pragma once

#include <cstddef>
#include <cstdint>

namespace skinkit {

enum class InflateResult : std::uint8_t {
  Ok,         // the last block ended with exactly outSize bytes written and no input byte left over
  Truncated,  // the input ended before the last block did
  Corrupt,    // anything else: a bad block, code or distance, more or less output than outSize, bytes after the end
};

// Decodes the stream in[0, inSize) into out[0, outSize). On failure the
// output buffer holds whatever had been decoded so far.
InflateResult inflate(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize) noexcept;

}  // namespace skinkit
