// Writes small PNG files for the image tests: any colour type and bit depth
// in the header, each row with the filter asked for (really applied, so the
// decoder has to undo it), and damage on request.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace pngfixture {

using Bytes = std::vector<std::uint8_t>;

struct PngPicture {
  std::uint32_t width = 2, height = 2;
  std::uint8_t depth = 8, colourType = 6, interlace = 0;
  Bytes samples;                // height rows of width * channels bytes, unfiltered
  std::vector<int> filters;     // per row (cycled); empty: all 0
  std::vector<std::string> extraChunks;  // four-letter types of empty chunks put before IDAT
  int idatSplit = 1;            // the zlib stream spread over this many IDAT chunks
  int extraRows = 0;            // rows stored beyond the height (negative: fewer); samples must hold them
};

inline void chunk(Bytes& out, const char* type, const Bytes& body) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(body.size() >> s));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  const std::uint32_t crc = crc32(0, typed.data(), static_cast<uInt>(typed.size()));
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(crc >> s));
}

inline int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

inline Bytes filtered(const PngPicture& s, int channels) {
  const std::size_t stride = s.width * channels;
  Bytes out;
  const std::uint32_t rows = static_cast<std::uint32_t>(static_cast<int>(s.height) + s.extraRows);
  for (std::uint32_t y = 0; y < rows && (y + 1) * stride <= s.samples.size(); ++y) {
    const int f = s.filters.empty() ? 0 : s.filters[y % s.filters.size()];
    out.push_back(static_cast<std::uint8_t>(f));
    const std::uint8_t* row = s.samples.data() + y * stride;
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= std::size_t(channels) ? row[i - channels] : 0, b = up ? up[i] : 0;
      const int c = up && i >= std::size_t(channels) ? up[i - channels] : 0;
      const int predictor = f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : f == 4 ? paeth(a, b, c) : 0;
      out.push_back(static_cast<std::uint8_t>(row[i] - predictor));
    }
  }
  return out;
}

inline Bytes make(const PngPicture& s) {
  const int channels = s.colourType == 6 ? 4 : s.colourType == 2 ? 3 : s.colourType == 4 ? 2 : 1;
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  for (std::uint32_t v : {s.width, s.height})
    for (int sh = 24; sh >= 0; sh -= 8) header.push_back(static_cast<std::uint8_t>(v >> sh));
  header.insert(header.end(), {s.depth, s.colourType, 0, 0, s.interlace});
  chunk(out, "IHDR", header);
  for (const std::string& type : s.extraChunks) chunk(out, type.c_str(), {});
  const Bytes raw = filtered(s, channels);
  Bytes stream(compressBound(static_cast<uLong>(raw.size())));
  uLongf length = static_cast<uLongf>(stream.size());
  compress2(stream.data(), &length, raw.data(), static_cast<uLong>(raw.size()), 9);
  stream.resize(length);
  const std::size_t part = (stream.size() + s.idatSplit - 1) / s.idatSplit;
  for (std::size_t at = 0; at < stream.size(); at += part)
    chunk(out, "IDAT", Bytes(stream.begin() + at, stream.begin() + std::min(stream.size(), at + part)));
  chunk(out, "IEND", {});
  return out;
}

}  // namespace pngfixture
