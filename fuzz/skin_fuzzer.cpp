// Arbitrary bytes as a skin file, read the way a caller of the kit may: with
// no password, then for a protected file with the one the protected seeds
// were written with ("pw") and, when that fails, a wrong one ("x"). Besides
// never crashing, the reader promises that a failure leaves the output alone.
// What reads is adjusted with hue, saturation and value taken from the
// input's last bytes; the adjusted skin must be one that the writer and the
// reader carry over unchanged (colours in range, texture still premultiplied),
// with its metrics and glyphs untouched. A zero adjustment, which fuzzing
// reaches often, makes that the plain round trip of what was read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "skinkit/colour_adjust.h"
#include "skinkit/skin_reader.h"
#include "skinkit/skin_writer.h"

namespace {

using skinkit::ReadError;
using skinkit::Skin;

// Reads with `password`; on failure checks that `skin` was left alone.
ReadError read(const std::uint8_t* data, std::size_t size, const char* password, Skin& skin) {
  const Skin before = skin;
  const ReadError error = skinkit::readSkin(data, size, password, skin);
  PINEFORT_FUZZ_CHECK(skinkit::describe(error) != nullptr);
  if (error != ReadError::None) PINEFORT_FUZZ_CHECK(skin == before);
  return error;
}

// A little past each range on both sides, so the clamping is exercised too.
skinkit::Hsv hsvFrom(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return {0, 0, 0};
  const std::uint8_t* tail = data + size - 3;
  return {static_cast<std::int8_t>(tail[0]) * 2, static_cast<std::int8_t>(tail[1]),
          static_cast<std::int8_t>(tail[2])};
}

void expectRereads(const Skin& skin) {
  const std::vector<std::uint8_t> file = skinkit::writeSkin(skin);
  Skin again;
  PINEFORT_FUZZ_CHECK(skinkit::readSkin(file.data(), file.size(), nullptr, again) == ReadError::None);
  PINEFORT_FUZZ_CHECK(again == skin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Skin skin;
  skin.name = "untouched";
  ReadError error = read(data, size, "", skin);
  if (error == ReadError::PasswordRequired) {
    // Each try of a password costs a key derivation: the wrong one only when
    // the right one did not do.
    error = read(data, size, "pw", skin);
    if (error != ReadError::None) error = read(data, size, "x", skin);
  }
  if (error != ReadError::None) return 0;

  const Skin adjusted = skinkit::adjustSkin(skin, hsvFrom(data, size));
  PINEFORT_FUZZ_CHECK(adjusted.metrics == skin.metrics && adjusted.glyphs == skin.glyphs);
  expectRereads(adjusted);
  return 0;
}
