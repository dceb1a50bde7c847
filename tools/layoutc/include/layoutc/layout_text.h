// The readable layout description: sections for the window, each control and
// the event bindings, "key = value" lines, '#' comments.
#pragma once

#include <string>

#include "shell/window_layout.h"

namespace layoutc {

struct Options {
  long truncateTo = -1;           // cut the blob to this many bytes
  long paneSettingsVersion = 1;   // version written into the browser pane's settings
};

// On failure `error` holds "<line>: <what>".
bool parseLayoutText(const std::string& text, const Options& options, shell::WindowLayout& out, std::string& error);

}  // namespace layoutc
