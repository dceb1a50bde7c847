// Skinning the program's windows with the carried kit library and skins.
#pragma once

#include <cstdint>

namespace skin {

// The skin applied when the main window has been created.
constexpr std::int32_t startupSkinNumber = 10;

// Writes the carried kit library, hidden, as <program directory>\SkinKit.dll
// when no entry of that name is there. Shows nothing; returns 0 when the
// library was there or is in place now, else the system's error code of the
// write that failed, for the box that follows if no library can be loaded.
std::uint32_t ensureSkinKitFile();

// Makes sure the kit file is there, then hands catalogue entry `number` (1 to
// 33; any other number hands nothing) to the kit. A kit library or entry that
// cannot be found, or a kit call that leaves the stack unbalanced, ends the
// program through the fatal error box; for a library that cannot be used the
// box adds the system's reasons.
void applyEmbeddedSkin(std::int32_t number);

}  // namespace skin
