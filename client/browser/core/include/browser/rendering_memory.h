// The one thing the client remembers about drawing between starts: that the
// web process died before its first paint with GL compositing on, and under
// which WebKitGTK version. A small text file of key=value lines:
//
//   format=1
//   compositing=off
//   webkitgtk=2.50.6
//
// Anything else is damage: such a file is ignored (and replaced whole when
// the choice is next written).
#pragma once

#include <string>

namespace browser {

struct RenderingMemory {
  std::string engineVersion;  // the WebKitGTK version compositing failed with
};

// Files larger than this are damaged without being read further.
constexpr std::size_t kRenderingMemoryLimit = 4096;

// False when the text is not exactly such a file; `out` is then untouched.
bool parseRenderingMemory(const std::string& text, RenderingMemory& out);
std::string formatRenderingMemory(const RenderingMemory& memory);

// Whether a remembered failure still holds for the engine now running: an
// updated engine is given the accelerated path again.
bool rememberedFailureApplies(const RenderingMemory& memory, const std::string& engineVersion);

}  // namespace browser
