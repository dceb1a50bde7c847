// The readable text form of a skin (docs/skin-format.md, "Text form") and its
// parser, shared by pinefort-skinc and the tests.
#pragma once

#include <string>
#include <string_view>

#include "skinkit/skin.h"

namespace skinc {

struct TextError {
  int line = 0;  // 1-based; 0 when the problem concerns the whole file
  std::string message;
};

// Parses a whole text-form skin. On failure returns false, fills `error` and
// leaves `out` unchanged. The PNG files of [image] sections are read from
// `folder` (the .skin file's folder; "" for the current one).
bool parseSkinText(std::string_view text, const std::string& folder, skinkit::Skin& out, TextError& error);
bool parseSkinText(std::string_view text, skinkit::Skin& out, TextError& error);  // folder ""

// The [palette] key of a paint, e.g. "caption_active_top".
const char* paintKey(skinkit::Paint paint);

}  // namespace skinc
