// Arbitrary bytes as the browser pane's stored settings block. Besides never
// crashing, the reader promises: a failure leaves the output exactly as it
// was, and what it reads is what the writer would have written for the bytes
// it used (anything after the address is ignored).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "browser/pane_settings.h"
#include "fuzz_check.h"

namespace {

browser::PaneSettings marker() {
  browser::PaneSettings s;
  s.textSize = 77;
  s.offline = 66;
  s.silent = 55;
  s.address = "unchanged";
  return s;
}

bool same(const browser::PaneSettings& a, const browser::PaneSettings& b) {
  return a.textSize == b.textSize && a.offline == b.offline && a.silent == b.silent && a.address == b.address;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  browser::PaneSettings settings = marker();
  if (browser::loadPaneSettings(data, size, settings) != browser::SettingsError::None) {
    PINEFORT_FUZZ_CHECK(same(settings, marker()));
    return 0;
  }

  // The block read at least its version, so the first four bytes are there.
  const std::uint32_t version = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
                                (static_cast<std::uint32_t>(data[2]) << 16) |
                                (static_cast<std::uint32_t>(data[3]) << 24);
  PINEFORT_FUZZ_CHECK(version <= browser::kPaneSettingsVersion);
  const std::vector<std::uint8_t> written = browser::storePaneSettings(settings, version);
  PINEFORT_FUZZ_CHECK(written.size() <= size && std::memcmp(written.data(), data, written.size()) == 0);

  const std::int32_t textSize = browser::clampTextSize(settings.textSize);
  PINEFORT_FUZZ_CHECK(textSize >= 0 && textSize <= 4);
  return 0;
}
