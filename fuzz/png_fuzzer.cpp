// Arbitrary bytes as a PNG file for the skin compiler's decoder, sized exactly
// so that the sanitizers catch any read past the end. A decoded image must
// hold width x height premultiplied pixels within the side limit; a refused
// one must say why and leave the output untouched. Each input is decoded as
// it is and once more with every whole chunk's CRC made right, since nearly
// every mutation breaks a CRC and would otherwise never reach the
// decompression, the filters or the pixel conversion.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "skinc/png_read.h"

namespace {

constexpr int kMaxSide = 256;

void decodeAndCheck(const std::uint8_t* data, std::size_t size) {
  skinkit::Image image;
  image.width = 7;  // a marker that a refusal must leave alone
  std::string error;
  if (!skinc::decodePng(data, size, kMaxSide, image, error)) {
    PINEFORT_FUZZ_CHECK(!error.empty());
    PINEFORT_FUZZ_CHECK(image.width == 7 && image.pixels.empty());
    return;
  }
  PINEFORT_FUZZ_CHECK(image.width >= 1 && image.width <= kMaxSide && image.height >= 1 && image.height <= kMaxSide);
  PINEFORT_FUZZ_CHECK(image.pixels.size() == std::size_t(image.width) * image.height);
  for (std::uint32_t p : image.pixels) {
    const std::uint32_t a = p >> 24;
    PINEFORT_FUZZ_CHECK(((p >> 16) & 0xFF) <= a && ((p >> 8) & 0xFF) <= a && (p & 0xFF) <= a);
  }
}

std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Rewrites the CRC of every chunk that lies whole after the 8-byte signature;
// true when any changed.
bool repairCrcs(std::uint8_t* data, std::size_t size) {
  bool changed = false;
  std::size_t at = 8;
  while (at + 12 <= size) {
    const std::uint32_t length = bigEndian(data + at);
    if (length > size - at - 12) break;
    std::uint8_t* crcAt = data + at + 8 + length;
    const auto crc = static_cast<std::uint32_t>(crc32(0, data + at + 4, length + 4));
    const std::uint8_t want[4] = {std::uint8_t(crc >> 24), std::uint8_t(crc >> 16), std::uint8_t(crc >> 8),
                                  std::uint8_t(crc)};
    if (std::memcmp(crcAt, want, 4) != 0) {
      std::memcpy(crcAt, want, 4);
      changed = true;
    }
    at += 12 + length;
  }
  return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  decodeAndCheck(data, size);
  if (size < 8) return 0;
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
  std::memcpy(copy.get(), data, size);
  if (repairCrcs(copy.get(), size)) decodeAndCheck(copy.get(), size);
  return 0;
}
