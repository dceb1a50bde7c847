// Paints a skinned window's frame and push buttons on a PixelCanvas from the
// skin and the shared frame geometry, so every platform shows the same
// colours at the same points. Text and icons are left to the platform: the
// painter says where they go and in which colour.
#pragma once

#include <array>
#include <vector>

#include "skinkit/frame_layout.h"
#include "skinkit/pixel_canvas.h"
#include "skinkit/skin.h"

namespace skinkit::paint {

// The caption-button glyphs for one DPI: the skin's own (resampled when the
// DPI is not 96), or the built-in thin strokes when the skin has none.
struct GlyphSet {
  int dpi = 96;
  std::array<Glyph, kGlyphCount> glyphs;
  const Glyph& operator[](GlyphId id) const { return glyphs[static_cast<std::size_t>(id)]; }
};
GlyphSet makeGlyphSet(const Skin& skin, int dpi);

// What the caption shows besides the skin and the geometry.
struct CaptionState {
  bool active = true;
  bool enabled = true;  // the window accepts input
  bool closeEnabled = true;
  frame::CaptionButton hot = frame::CaptionButton::Count;
  frame::CaptionButton pressed = frame::CaptionButton::Count;  // pressed and the pointer over it
};

// The caption band: border above it (when maximised), the gradient, the
// ramp, the texture, the caption image, the outline, the caption buttons in
// their states (fill, ramp, image, glyph). Only rows above the client area
// are touched; nothing is drawn outside the band's rows.
void paintCaption(PixelCanvas& canvas, const Skin& skin, const GlyphSet& glyphs, const frame::FrameLayout& layout,
                  const frame::FrameStyle& style, const CaptionState& state);
// The left, right and bottom border strips beside and below the client area
// (window coordinates; empty where the window has no border), in the
// border's paint. A platform that fills them itself uses these.
std::array<Rect, 3> borderStrips(const frame::FrameLayout& layout);
Paint borderPaint(bool active);
// The strips in the border paint, then the skin's frame gradient, frame
// texture and frame image laid over them in window coordinates, so the strips
// join up.
void paintBorders(PixelCanvas& canvas, const Skin& skin, const frame::FrameLayout& layout, bool active);
// One of the strips alone, its top-left corner at the canvas's (0, 0): the
// same pixels paintBorders gives it in the window, for a platform that keeps
// each strip in a buffer of its own.
void paintBorderStrip(PixelCanvas& canvas, const Skin& skin, const frame::FrameLayout& layout, bool active,
                      const Rect& strip);
// True when the strips are a single solid colour (a brush fill will do).
bool frameIsPlain(const Skin& skin);
// The client area in the skin's background colour.
void paintClientBackground(PixelCanvas& canvas, const Skin& skin, const frame::FrameLayout& layout);

Paint captionTextPaint(bool active);
// The caption title is drawn once per pass, in order, shifted by (dx, dy):
// the shadow or glow copies first, the title itself last.
struct TextPass {
  int dx = 0, dy = 0;
  Colour colour = 0;
};
std::vector<TextPass> captionTextPasses(const Skin& skin, bool active);

struct ButtonLook {
  bool pushed = false, hot = false, focused = false, disabled = false, defaultButton = false;
  bool hideFocus = false;
  bool operator==(const ButtonLook& o) const {
    return pushed == o.pushed && hot == o.hot && focused == o.focused && disabled == o.disabled &&
           defaultButton == o.defaultButton && hideFocus == o.hideFocus;
  }
};
// The label keeps this far from each edge of the face.
constexpr int kButtonLabelInset = 4;
// The whole face of a push button of the canvas's size: fill, ramp, the
// state's image, outline (two pixels for a default button), focus ring.
// Returns the rectangle the label goes in (shifted by the platform one pixel
// right and down while pushed), never inverted: on a face narrower or lower
// than two insets it is empty.
Rect paintButtonFace(PixelCanvas& canvas, const Skin& skin, const ButtonLook& look);
Paint buttonTextPaint(const ButtonLook& look);

}  // namespace skinkit::paint
