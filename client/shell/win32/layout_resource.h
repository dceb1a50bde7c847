// The window layout carried in the executable's resources.
#pragma once

#include "shell/window_layout.h"

namespace shell::win32 {

constexpr int kLayoutResourceId = 100;

LayoutError loadEmbeddedLayout(WindowLayout& out) noexcept;

}  // namespace shell::win32
