// Arbitrary bytes in place of the window layout blob the program carries.
// Besides never crashing, the reader promises: a failure leaves the output
// alone, and a layout that reads writes back to exactly the bytes it came from
// (every field has one spelling and trailing bytes are refused). The browser
// pane's settings block inside it then goes through its own reader, as at
// start-up.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "shell/window_layout.h"
#include "browser/pane_settings.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  shell::WindowLayout layout;
  layout.name = "untouched";
  const shell::LayoutError error = shell::readLayout(data, size, layout);
  PINEFORT_FUZZ_CHECK(shell::describe(error) != nullptr);
  if (error != shell::LayoutError::None) {
    PINEFORT_FUZZ_CHECK(layout.name == "untouched" && layout.controls.empty() && layout.bindings.empty());
    return 0;
  }

  PINEFORT_FUZZ_CHECK(layout.controls.size() <= shell::kMaxLayoutControls);
  PINEFORT_FUZZ_CHECK(layout.bindings.size() <= shell::kMaxLayoutBindings);
  const std::vector<std::uint8_t> written = shell::writeLayout(layout);
  PINEFORT_FUZZ_CHECK(written.size() == size && std::memcmp(written.data(), data, size) == 0);

  for (const shell::ControlLayout& control : layout.controls) {
    if (control.kind != shell::ControlKind::BrowserPane) continue;
    browser::PaneSettings settings;
    if (browser::loadPaneSettings(control.settings.data(), control.settings.size(), settings) ==
        browser::SettingsError::None) {
      const std::int32_t textSize = browser::clampTextSize(settings.textSize);
      PINEFORT_FUZZ_CHECK(textSize >= 0 && textSize <= 4);
    }
  }
  return 0;
}
