// The carried skin catalogue as both clients number it.
#pragma once

#include <cstdint>

#include "skinning/carried_skin_count.h"

namespace skinning {

// The skin applied when the main window has been created.
constexpr std::int32_t startupSkinNumber = 10;

// Entries are numbered 1 to kSkinCount, in the order of the list of carried
// skins.
constexpr bool inCatalog(std::int32_t number) { return number >= 1 && number <= kSkinCount; }

}  // namespace skinning
