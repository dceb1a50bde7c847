// Skinning the program's windows with the carried kit library and skins.
#pragma once

#include <cstdint>

namespace skin {

// The skin applied when the main window has been created.
constexpr std::int32_t startupSkinNumber = 10;

// Writes the carried kit library, hidden, as <program directory>\SkinKit.dll
// when no entry of that name is there. Reports nothing.
void ensureSkinKitFile();

// Makes sure the kit file is there, then hands catalogue entry `number` (1 to
// 33; any other number hands nothing) to the kit. A kit library or entry that
// cannot be found, or a kit call that leaves the stack unbalanced, ends the
// program through the fatal error box.
void applyEmbeddedSkin(std::int32_t number);

}  // namespace skin
