#include "skinkit/frame_render.h"

#include <algorithm>
#include <cstdlib>

#include "skinkit/builtin_glyphs.h"

namespace skinkit::paint {
namespace {

using frame::CaptionButton;

// A state's image, or the resting one when the skin has none for the state.
const SliceImage& stateSlice(const Skin& skin, SlicePart state, SlicePart rest) {
  const SliceImage& own = skin.look.slice(state);
  return own.empty() ? skin.look.slice(rest) : own;
}

// Everything laid over a strip after its colour, in window coordinates
// (`window` is where the window's rectangle lies on the canvas).
void shadeStrip(PixelCanvas& canvas, const Skin& skin, const Rect& window, bool active) {
  canvas.overlayGradient(window, skin.look.overlay(active ? Surface::FrameActive : Surface::FrameInactive));
  canvas.tileImage(window, skin.look.frameTexture);
  canvas.nineSlice(window, skin.look.slice(active ? SlicePart::FrameActive : SlicePart::FrameInactive));
}

bool buttonEnabled(const CaptionState& s, CaptionButton b) {
  return s.enabled && (b != CaptionButton::Close || s.closeEnabled);
}

void paintCaptionButton(PixelCanvas& canvas, const Skin& skin, const GlyphSet& glyphs, const frame::FrameStyle& style,
                        const CaptionState& s, CaptionButton b, const Rect& r) {
  if (r.empty()) return;
  const bool enabled = buttonEnabled(s, b);
  const bool close = b == CaptionButton::Close;
  const bool pressed = enabled && s.pressed == b;
  const bool hot = enabled && !pressed && s.hot == b && s.pressed == CaptionButton::Count;
  if (pressed) canvas.fill(r, skin.colour(close ? Paint::CloseButtonPressed : Paint::CaptionButtonPressed));
  if (hot) canvas.fill(r, skin.colour(close ? Paint::CloseButtonHot : Paint::CaptionButtonHot));
  canvas.overlayGradient(r, skin.look.overlay(Surface::CaptionButton));
  const SlicePart state = pressed ? SlicePart::CaptionButtonPressed
                          : hot   ? SlicePart::CaptionButtonHot
                                  : SlicePart::CaptionButton;
  canvas.nineSlice(r, stateSlice(skin, state, SlicePart::CaptionButton));

  const Paint glyphPaint = !enabled           ? Paint::GlyphDisabled
                           : (pressed || hot) ? Paint::GlyphHot
                           : s.active         ? Paint::GlyphActive
                                              : Paint::GlyphInactive;
  const GlyphId id = close                          ? GlyphId::Close
                     : b == CaptionButton::Minimise ? GlyphId::Minimise
                     : style.maximised              ? GlyphId::Restore
                                                    : GlyphId::Maximise;
  const Glyph& glyph = glyphs[id];
  const int x = r.left + (r.width() - glyph.width) / 2, y = r.top + (r.height() - glyph.height) / 2;
  const GlyphEmboss& emboss = skin.look.glyphEmboss;
  if ((emboss.argb >> 24) != 0 && enabled) {
    Glyph faded = glyph;
    const unsigned alpha = emboss.argb >> 24;
    for (std::uint8_t& c : faded.coverage) c = static_cast<std::uint8_t>((c * alpha + 127) / 255);
    canvas.blendCoverage(x + emboss.dx, y + emboss.dy, faded, emboss.argb & 0xFFFFFF);
  }
  canvas.blendCoverage(x, y, glyph, skin.colour(glyphPaint));
}

}  // namespace

GlyphSet makeGlyphSet(const Skin& skin, int dpi) {
  GlyphSet set;
  set.dpi = dpi > 0 ? dpi : 96;
  for (std::size_t i = 0; i < kGlyphCount; ++i) {
    const Glyph& own = skin.glyphs[i];
    const bool hasOwn =
        own.width > 0 && own.height > 0 && own.coverage.size() >= static_cast<std::size_t>(own.width) * own.height;
    set.glyphs[i] = hasOwn ? frame::scaleGlyph(own, set.dpi)
                           : frame::builtinGlyph(static_cast<GlyphId>(i), frame::scaleToDpi(10, set.dpi),
                                                 std::max(1, (set.dpi + 48) / 96));
  }
  return set;
}

void paintCaption(PixelCanvas& canvas, const Skin& skin, const GlyphSet& glyphs, const frame::FrameLayout& l,
                  const frame::FrameStyle& style, const CaptionState& s) {
  const Rect band = l.caption;
  const int width = l.width, bottom = band.bottom;
  canvas.setClip({0, 0, width, bottom});
  const Colour border = skin.colour(borderPaint(s.active));
  canvas.fill({0, 0, width, band.top}, border);  // off screen when maximised
  canvas.verticalGradient(band, skin.colour(s.active ? Paint::CaptionActiveTop : Paint::CaptionInactiveTop),
                          skin.colour(s.active ? Paint::CaptionActiveBottom : Paint::CaptionInactiveBottom));
  canvas.overlayGradient(band, skin.look.overlay(s.active ? Surface::CaptionActive : Surface::CaptionInactive));
  canvas.tileImage(band, skin.captionTexture);
  canvas.nineSlice(band, skin.look.slice(s.active ? SlicePart::CaptionActive : SlicePart::CaptionInactive));
  // The outline continues the border around the caption's top and sides.
  if (!style.maximised) {
    canvas.fill({0, 0, width, 1}, border);
    canvas.fill({0, 0, 1, bottom}, border);
    canvas.fill({width - 1, 0, width, bottom}, border);
  }
  // Buttons are cut to the band, however the geometry placed them.
  canvas.setClip(band);
  for (std::size_t i = 0; i < frame::kCaptionButtonCount; ++i)
    paintCaptionButton(canvas, skin, glyphs, style, s, static_cast<CaptionButton>(i), l.buttons[i]);
  canvas.resetClip();
}

std::array<Rect, 3> borderStrips(const frame::FrameLayout& l) {
  const int top = l.caption.bottom;
  return {Rect{0, top, l.client.left, l.height}, Rect{l.client.right, top, l.width, l.height},
          Rect{l.client.left, l.client.bottom, l.client.right, l.height}};
}

Paint borderPaint(bool active) { return active ? Paint::BorderActive : Paint::BorderInactive; }

void paintBorders(PixelCanvas& canvas, const Skin& skin, const frame::FrameLayout& l, bool active) {
  const Colour border = skin.colour(borderPaint(active));
  const Rect window{0, 0, l.width, l.height};
  const Rect clip = canvas.clip();
  const bool plain = frameIsPlain(skin);
  for (const Rect& strip : borderStrips(l)) {
    canvas.fill(strip, border);
    if (!plain) {
      canvas.setClip(strip);
      shadeStrip(canvas, skin, window, active);
      canvas.setClip(clip);
    }
  }
}

void paintBorderStrip(PixelCanvas& canvas, const Skin& skin, const frame::FrameLayout& l, bool active,
                      const Rect& strip) {
  // The window as the strip sees it: shifted so that the strip starts at 0, 0.
  const Rect window{-strip.left, -strip.top, l.width - strip.left, l.height - strip.top};
  const Rect own{0, 0, strip.width(), strip.height()};
  canvas.setClip(own);
  canvas.fill(own, skin.colour(borderPaint(active)));
  shadeStrip(canvas, skin, window, active);
  canvas.resetClip();
}

bool frameIsPlain(const Skin& skin) {
  return skin.look.overlay(Surface::FrameActive).empty() && skin.look.overlay(Surface::FrameInactive).empty() &&
         skin.look.frameTexture.pixels.empty() && skin.look.slice(SlicePart::FrameActive).empty() &&
         skin.look.slice(SlicePart::FrameInactive).empty();
}

std::vector<TextPass> captionTextPasses(const Skin& skin, bool active) {
  const TextEffect& e = skin.look.captionText;
  const Colour text = skin.colour(captionTextPaint(active));
  std::vector<TextPass> passes;
  const Colour effect = active ? e.active : e.inactive;
  if (e.kind == TextEffectKind::Shadow && (e.dx != 0 || e.dy != 0)) {
    passes.push_back({e.dx, e.dy, effect});
  } else if (e.kind == TextEffectKind::Glow) {
    const int reach = std::max(1, std::max(std::abs(int(e.dx)), std::abs(int(e.dy))));
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (dx != 0 || dy != 0) passes.push_back({dx, dy, effect});
  }
  passes.push_back({0, 0, text});
  return passes;
}

void paintClientBackground(PixelCanvas& canvas, const Skin& skin, const frame::FrameLayout& l) {
  canvas.fill(l.client, skin.colour(Paint::ClientBackground));
}

Paint captionTextPaint(bool active) { return active ? Paint::CaptionTextActive : Paint::CaptionTextInactive; }

Rect paintButtonFace(PixelCanvas& canvas, const Skin& skin, const ButtonLook& look) {
  const int w = canvas.width(), h = canvas.height();
  const Paint face = look.disabled ? Paint::ButtonFaceDisabled
                     : look.pushed ? Paint::ButtonFacePressed
                     : look.hot    ? Paint::ButtonFaceHot
                                   : Paint::ButtonFace;
  const bool emphasised = !look.disabled && (look.defaultButton || look.focused);
  const Rect all{0, 0, w, h};
  canvas.resetClip();
  canvas.fill(all, skin.colour(face));
  canvas.overlayGradient(all, skin.look.overlay(Surface::PushButton));
  const SlicePart state = look.disabled ? SlicePart::PushButtonDisabled
                          : look.pushed ? SlicePart::PushButtonPressed
                          : look.hot    ? SlicePart::PushButtonHot
                                        : SlicePart::PushButton;
  canvas.nineSlice(all, stateSlice(skin, state, SlicePart::PushButton));
  canvas.frameRect(all, skin.colour(emphasised ? Paint::ButtonBorderDefault : Paint::ButtonBorder),
                   look.defaultButton && !look.disabled ? 2 : 1);
  if (look.focused && !look.hideFocus && !look.disabled && w > 8 && h > 8)
    canvas.frameRect({3, 3, w - 3, h - 3}, skin.colour(Paint::FocusRing));
  const int inset = kButtonLabelInset;
  return {inset, inset, std::max(w - inset, inset), std::max(h - inset, inset)};
}

Paint buttonTextPaint(const ButtonLook& look) { return look.disabled ? Paint::ButtonTextDisabled : Paint::ButtonText; }

}  // namespace skinkit::paint
