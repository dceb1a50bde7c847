#include "skinc/png_read.h"

#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace skinc {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t bigEndian(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

int channelsOf(int colourType) {
  switch (colourType) {
    case 2: return 3;  // RGB
    case 4: return 2;  // grey and alpha
    case 6: return 4;  // RGBA
    default: return 0;
  }
}

// The zlib stream of all IDAT chunks must inflate to exactly `out`.
bool inflateExactly(const std::vector<std::uint8_t>& stream, std::vector<std::uint8_t>& out, std::string& error) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    error = "cannot start the decompressor";
    return false;
  }
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  const bool whole = result == Z_STREAM_END && z.total_out == out.size();
  inflateEnd(&z);
  if (whole) return true;
  const bool full = z.avail_out == 0;
  error = result == Z_BUF_ERROR && full                      ? "the image data is longer than the image"
          : result == Z_BUF_ERROR || result == Z_STREAM_END ? "the image data ends early"
                                                             : "the image data is damaged";
  return false;
}

int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the per-row filters in place; `bpp` is bytes per pixel.
bool unfilter(std::vector<std::uint8_t>& raw, int width, int height, int bpp, std::string& error) {
  const std::size_t stride = std::size_t(width) * bpp;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* line = raw.data() + std::size_t(y) * (stride + 1);
    const std::uint8_t* above = y > 0 ? line - (stride + 1) + 1 : nullptr;
    const std::uint8_t filter = line[0];
    std::uint8_t* cur = line + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= std::size_t(bpp) ? cur[i - bpp] : 0;
      const int b = above ? above[i] : 0;
      const int c = above && i >= std::size_t(bpp) ? above[i - bpp] : 0;
      int predictor;
      switch (filter) {
        case 0: predictor = 0; break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = paeth(a, b, c); break;
        default: error = "row " + std::to_string(y) + " has an unknown filter " + std::to_string(filter); return false;
      }
      cur[i] = static_cast<std::uint8_t>(cur[i] + predictor);
    }
  }
  return true;
}

std::uint32_t premultiplied(unsigned r, unsigned g, unsigned b, unsigned a) {
  auto scale = [a](unsigned c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

}  // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, int maxSide, skinkit::Image& out, std::string& error) {
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    error = "not a PNG file";
    return false;
  }
  std::size_t at = sizeof kSignature;
  bool header = false, ended = false;
  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> stream;
  while (!ended) {
    if (size - at < 12) {
      error = "the file ends inside a chunk";
      return false;
    }
    const std::uint32_t length = bigEndian(data + at);
    const std::uint8_t* type = data + at + 4;
    if (length > size - at - 12) {
      error = "the file ends inside a chunk";
      return false;
    }
    const std::uint8_t* body = type + 4;
    const std::string name(reinterpret_cast<const char*>(type), 4);
    if (crc32(crc32(0, nullptr, 0), type, length + 4) != bigEndian(body + length)) {
      error = "chunk " + name + " fails its CRC check";
      return false;
    }
    at += 12 + std::size_t(length);
    if (!header && name != "IHDR") {
      error = "the first chunk is not IHDR";
      return false;
    }
    if (name == "IHDR") {
      if (header || length != 13) {
        error = "a damaged IHDR chunk";
        return false;
      }
      header = true;
      const std::uint32_t w = bigEndian(body), h = bigEndian(body + 4);
      const int depth = body[8], colourType = body[9];
      if (w == 0 || h == 0 || w > std::uint32_t(maxSide) || h > std::uint32_t(maxSide)) {
        error = "the image is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; each side must be 1.." +
                std::to_string(maxSide);
        return false;
      }
      channels = channelsOf(colourType);
      if (depth != 8 || channels == 0) {
        error = "colour type " + std::to_string(colourType) + " at " + std::to_string(depth) +
                " bits is not supported (use 8-bit RGBA, RGB or grey with alpha)";
        return false;
      }
      if (body[10] != 0 || body[11] != 0) {
        error = "unknown compression or filter method";
        return false;
      }
      if (body[12] != 0) {
        error = "interlaced images are not supported";
        return false;
      }
      width = static_cast<int>(w);
      height = static_cast<int>(h);
    } else if (name == "IDAT") {
      stream.insert(stream.end(), body, body + length);
    } else if (name == "IEND") {
      ended = true;
    } else if (name == "tRNS") {
      error = "colour-key transparency (tRNS) is not supported; give the image an alpha channel";
      return false;
    } else if ((type[0] & 0x20) == 0 && name != "PLTE") {
      error = "unknown critical chunk " + name;
      return false;
    }
  }
  if (stream.empty()) {
    error = "there is no image data (IDAT)";
    return false;
  }
  std::vector<std::uint8_t> raw(std::size_t(height) * (std::size_t(width) * channels + 1));
  if (!inflateExactly(stream, raw, error) || !unfilter(raw, width, height, channels, error)) return false;
  skinkit::Image image;
  image.width = static_cast<std::uint16_t>(width);
  image.height = static_cast<std::uint16_t>(height);
  image.pixels.reserve(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = raw.data() + std::size_t(y) * (std::size_t(width) * channels + 1) + 1;
    for (int x = 0; x < width; ++x, p += channels) {
      switch (channels) {
        case 2: image.pixels.push_back(premultiplied(p[0], p[0], p[0], p[1])); break;
        case 3: image.pixels.push_back(premultiplied(p[0], p[1], p[2], 255)); break;
        default: image.pixels.push_back(premultiplied(p[0], p[1], p[2], p[3])); break;
      }
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace skinc
