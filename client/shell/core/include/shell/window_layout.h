// The main window's layout as the program carries it: the window's own
// settings, its controls in layout order and the event bindings. Produced at
// build time from client/shell/main_window.layout.in and read back, with every
// bound checked, at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace shell {

enum class ControlKind : std::uint32_t { Button = 1, BrowserPane = 2 };

struct FontSpec {
  std::string face;         // UTF-8; empty: the control keeps the default font
  std::int32_t height = 0;  // character height in pixels (stored as LOGFONT height)
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t charset = 1;  // DEFAULT_CHARSET
};

struct ControlLayout {
  ControlKind kind = ControlKind::Button;
  std::string name;     // the control's own name, UTF-8
  std::int32_t id = 0;  // child-window id
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::uint32_t style = 0;  // window style bits other than WS_CHILD and WS_VISIBLE
  std::uint32_t visible = 1;
  std::int32_t focusOrder = 0;
  std::string caption;  // UTF-8
  FontSpec font;
  std::vector<std::uint8_t> settings;  // kind-specific block (the browser pane's)
};

struct EventBinding {
  std::string object;   // window or control name
  std::string event;    // "created", "clicked", ...
  std::string handler;  // routine name
};

struct WindowLayout {
  std::string name;
  std::string title;                   // UTF-8
  std::int32_t width = 0, height = 0;  // outer size
  std::uint32_t style = 0, exStyle = 0;
  std::int32_t iconId = 0;
  std::vector<ControlLayout> controls;  // layout order
  std::vector<EventBinding> bindings;
};

// Limits that keep a damaged blob from making the reader allocate much.
constexpr std::size_t kMaxLayoutControls = 64;
constexpr std::size_t kMaxLayoutBindings = 64;
constexpr std::size_t kMaxLayoutText = 4096;
constexpr std::size_t kMaxSettingsBlock = 64 * 1024;

enum class LayoutError {
  None,
  Truncated,  // ends inside a field
  BadMagic,
  UnsupportedVersion,
  Corrupt,  // a count or length past its limit, an unknown kind, trailing bytes
};

const char* describe(LayoutError error);

// Parses a layout blob. On failure `out` is left as it was.
LayoutError readLayout(const void* data, std::size_t size, WindowLayout& out);

// The inverse, for the layout compiler and for tests.
std::vector<std::uint8_t> writeLayout(const WindowLayout& layout);

}  // namespace shell
