// The kit library image and the skin catalogue carried in the executable's
// read-only data, each stored as a byte block: a 32-bit dimension count (1),
// a 32-bit byte count, then the bytes. Their content is never looked into.
#pragma once

#include <cstdint>

#include "skinning/skin_catalog.h"

namespace skinning::win32 {
constexpr std::uint32_t kByteBlockHeaderSize = 8;

struct ByteBlockView {
  const std::uint8_t* data;  // the first data byte
  std::uint32_t size;
};

ByteBlockView skinKitImage();

// Entries are numbered 1 to kSkinCount; any other number gives false.
bool skinCatalogEntry(int number, ByteBlockView& entry);

// The whole stored block of a catalogue entry (header included), or null.
const std::uint8_t* skinCatalogBlock(int number);

}  // namespace skinning::win32
