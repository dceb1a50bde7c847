// The GDI objects made from the skin in force: created once per attach (or
// colour adjustment), shared by every skinned window, deleted together.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "base/win32/unique_handle.h"
#include "skinkit/frame_render.h"
#include "skinkit/skin.h"
#include "dib_canvas.h"

namespace skinkit::win32 {

class SkinGdi {
 public:
  static std::unique_ptr<SkinGdi> create(const Skin& skin);

  const Skin& skin() const { return skin_; }
  Colour colour(Paint p) const { return skin_.colour(p); }
  HBRUSH clientBrush() const { return clientBrush_.get(); }
  HBRUSH borderBrush(bool active) const { return active ? borderActive_.get() : borderInactive_.get(); }
  HFONT captionFont() const { return captionFont_.get(); }

  // The caption-button glyphs for the DPI, made once per DPI in use.
  const paint::GlyphSet& glyphs(int dpi);

 private:
  explicit SkinGdi(const Skin& skin) : skin_(skin) {}

  Skin skin_;
  base::UniqueBrush clientBrush_, borderActive_, borderInactive_;
  base::UniqueFont captionFont_;
  std::map<int, paint::GlyphSet> glyphs_;  // by DPI
};

// The window's DPI (per-window where the system has it, else the screen's).
int windowDpi(HWND window);

}  // namespace skinkit::win32
