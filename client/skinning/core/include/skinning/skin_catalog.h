// The carried skin catalogue as both clients number it.
#pragma once

#include <cstdint>

namespace skin {

constexpr int kSkinCount = 33;  // entries 1 to 33

// The skin applied when the main window has been created.
constexpr std::int32_t startupSkinNumber = 10;

constexpr bool inCatalog(std::int32_t number) { return number >= 1 && number <= kSkinCount; }

}  // namespace skin
