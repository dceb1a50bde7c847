#include "carried_data.h"

// Defined in carried_blocks.S and the skin blocks generated for it.
extern "C" const std::uint8_t pinefort_skinKitBlock[];
extern "C" const std::uint8_t* const pinefort_skinCatalogBlocks[skinning::kSkinCount];

namespace skinning::win32 {
namespace {

ByteBlockView viewOf(const std::uint8_t* block) {
  std::uint32_t size;
  __builtin_memcpy(&size, block + 4, sizeof size);
  return {block + kByteBlockHeaderSize, size};
}

}  // namespace

ByteBlockView skinKitImage() { return viewOf(pinefort_skinKitBlock); }

const std::uint8_t* skinCatalogBlock(int number) {
  if (!inCatalog(number)) return nullptr;
  return pinefort_skinCatalogBlocks[number - 1];
}

bool skinCatalogEntry(int number, ByteBlockView& entry) {
  const std::uint8_t* block = skinCatalogBlock(number);
  if (!block) return false;
  entry = viewOf(block);
  return true;
}

}  // namespace skinning::win32
