// The stored settings of the game browser pane and their binary form.
//
// Layout (little-endian): int32 version, int32 text size, int32 offline,
// int32 silent, int32 address byte length, then that many address bytes in
// the system code page with no terminator. Versions 0 and 1 share this layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace browser {

// The values a pane has before anything is loaded.
struct PaneSettings {
  std::int32_t textSize = 2;  // five-step scale 0 (smallest) .. 4 (largest)
  std::int32_t offline = 0;   // non-zero: work offline
  std::int32_t silent = 0;    // non-zero: suppress the browser's own dialogs
  std::string address;        // system code page bytes; empty: open nothing
};

enum class SettingsError {
  None,
  EndsEarly,           // a field, or the address its length announces, is missing
  UnsupportedVersion,  // version above 1, compared unsigned
};

// The newest layout version that loadPaneSettings understands.
constexpr std::uint32_t kPaneSettingsVersion = 1;

// Reads a stored block. On failure `out` is left exactly as it was.
// Bytes after the address are ignored: the block sits inside the window
// layout, which records its extent, so slack there is not damage to the
// fields this reader needs.
SettingsError loadPaneSettings(const std::uint8_t* data, std::size_t size, PaneSettings& out);

// Brings a stored text size into the browser's range 0..4.
std::int32_t clampTextSize(std::int32_t textSize);

// Writes the block that loadPaneSettings reads (the version is written as given,
// so tests and tools can also make blocks this reader refuses).
std::vector<std::uint8_t> storePaneSettings(const PaneSettings& settings, std::uint32_t version = kPaneSettingsVersion);

}  // namespace browser
