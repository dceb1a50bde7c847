// Small measurements and file reads shared by the Windows tests, the skin
// kit's benchmark and the gallery's preview program.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

// The whole file, or nothing when it cannot be opened.
std::vector<std::uint8_t> readFileBytes(const std::wstring& path);

// GDI objects this process holds. Wine's GetGuiResources answers 0, so there
// the count is taken from the free handle slots instead (`*counted` is then
// set): only differences between two readings mean anything.
long gdiObjectsInUse(bool* countedFromFreeSlots = nullptr);

}  // namespace harness
