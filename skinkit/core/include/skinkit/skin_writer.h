// Writes a Skin as a skin file (docs/skin-format.md). The fields are written
// as they are, unchecked, so tests can make files that the reader must refuse.
// A non-empty password protects the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "skinkit/skin.h"

namespace skinkit {

std::vector<std::uint8_t> writeSkin(const Skin& skin, const std::string& password = "");

}  // namespace skinkit
