// Reads a complete skin file (docs/skin-format.md) into a Skin. Every count,
// length and value is checked before it is used; damaged or hostile data gives
// an error code and never a crash, a hang or an unbounded allocation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "skinkit/skin.h"

namespace skinkit {

// The values are also the return codes of SkinKit_AttachMemory: never renumber.
enum class ReadError : std::uint32_t {
  None = 0,                // success
  NullData = 1,            // null pointer with a nonzero count, or a negative count
  Truncated = 2,           // the data ends inside a header, a chunk or a field
  BadMagic = 3,            // does not begin with ".SKN"
  UnsupportedVersion = 4,  // file version or protection method this reader does not know
  Corrupt = 5,             // inconsistent counts/lengths/values, duplicate or missing required chunk
  TooLarge = 6,            // the file, the name, an image or a glyph exceeds the documented limits
  PasswordRequired = 7,    // protected skin, empty password given
  WrongPassword = 8,
  OutOfMemory = 9,
  // 10..49 are free for later reader errors; 50 and up belong to the DLL.
};

// Parses a complete skin file of `size` bytes. `password` may be null (the
// same as ""); it is ignored for a skin that is not protected. On any error
// `out` is left unchanged.
ReadError readSkin(const void* data, std::size_t size, const char* password, Skin& out);

// A short English description of an error code, e.g. for a log or a test.
const char* describe(ReadError error);

}  // namespace skinkit
