// The in-memory form of one skin: what the reader produces from a skin file
// and what the painting code draws from. Plain data, no Windows types.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace skinkit {

// 0x00RRGGBB.
using Colour = std::uint32_t;

// Every colour the painting code uses. The order is part of the file format
// (palette entries are stored by index): only ever append.
enum class Paint : std::uint8_t {
  CaptionActiveTop,  // caption gradient, active window
  CaptionActiveBottom,
  CaptionInactiveTop,
  CaptionInactiveBottom,
  CaptionTextActive,
  CaptionTextInactive,
  BorderActive,
  BorderInactive,
  ClientBackground,  // window and dialog client area
  Text,              // static text, message-box text
  ButtonFace,
  ButtonFaceHot,
  ButtonFacePressed,
  ButtonFaceDisabled,
  ButtonText,
  ButtonTextDisabled,
  ButtonBorder,
  ButtonBorderDefault,  // default push button and focused button outline
  FocusRing,
  CaptionButtonHot,  // hovered minimise/maximise background
  CaptionButtonPressed,
  CloseButtonHot,  // hovered close background
  CloseButtonPressed,
  GlyphActive,  // caption-button glyph colours
  GlyphInactive,
  GlyphDisabled,
  GlyphHot,
  Count
};
constexpr std::size_t kPaintCount = static_cast<std::size_t>(Paint::Count);

// Sizes in pixels at 96 DPI.
struct FrameMetrics {
  std::uint8_t borderWidth = 4;     // left, right and bottom border
  std::uint8_t captionHeight = 30;  // top border included
  std::uint8_t buttonWidth = 40;    // caption buttons
  std::uint8_t buttonHeight = 28;
  std::uint8_t buttonSpacing = 0;
  std::uint8_t iconSize = 16;
  std::uint8_t cornerRadius = 0;  // 0: square corners
  std::uint8_t titleBold = 0;     // 1: caption text in bold
};

// Caption-button glyphs: an 8-bit coverage mask, tinted with a Glyph* colour.
enum class GlyphId : std::uint8_t { Close, Minimise, Maximise, Restore, Count };
constexpr std::size_t kGlyphCount = static_cast<std::size_t>(GlyphId::Count);

struct Glyph {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::vector<std::uint8_t> coverage;  // width * height bytes, row-major
};

// An optional premultiplied-ARGB picture (e.g. a caption texture or a logo).
struct Image {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::vector<std::uint32_t> pixels;  // width * height, row-major
};

// A colour ramp laid over a surface after its palette colour: each stop is
// a straight (not premultiplied) 0xAARRGGBB colour at a position 0..255
// along the surface, top to bottom or left to right. An opaque ramp replaces
// the palette colour; a translucent one shades it (sheen, bevel, carving).
struct GradientStop {
  std::uint8_t position = 0;
  std::uint32_t argb = 0;
};
enum class GradientDirection : std::uint8_t { Vertical, Horizontal };
struct Gradient {
  GradientDirection direction = GradientDirection::Vertical;
  std::vector<GradientStop> stops;  // none, or 2..8 with positions rising from 0 to 255
  bool empty() const { return stops.empty(); }
};

// The surfaces a look can shade. The order is part of the file format.
enum class Surface : std::uint8_t {
  CaptionActive,
  CaptionInactive,
  CaptionButton,  // every caption button, at rest and in its states
  PushButton,     // push-button faces in every state
  FrameActive,    // the frame strips, in window coordinates
  FrameInactive,
  Count
};
constexpr std::size_t kSurfaceCount = static_cast<std::size_t>(Surface::Count);

// Drawn behind the caption title: a shadow at (dx, dy) or a glow around it.
enum class TextEffectKind : std::uint8_t { None, Shadow, Glow, Count };
struct TextEffect {
  TextEffectKind kind = TextEffectKind::None;
  std::int8_t dx = 0, dy = 0;  // -4..4
  Colour active = 0, inactive = 0;
};

// A copy of each caption-button glyph drawn first at (dx, dy) in a straight
// ARGB colour: a light one below reads as carved, a dark one as raised.
struct GlyphEmboss {
  std::int8_t dx = 0, dy = 0;  // -4..4
  std::uint32_t argb = 0;      // alpha 0: none
};

// The parts a nine-slice image can dress. The order is part of the file
// format (images are stored by part id): only ever append.
enum class SlicePart : std::uint8_t {
  CaptionActive,
  CaptionInactive,
  FrameActive,  // the whole window, seen through the frame strips
  FrameInactive,
  CaptionButton,  // at rest and disabled
  CaptionButtonHot,
  CaptionButtonPressed,
  PushButton,
  PushButtonHot,
  PushButtonPressed,
  PushButtonDisabled,
  Count
};
constexpr std::size_t kSlicePartCount = static_cast<std::size_t>(SlicePart::Count);

// A picture stretched over a rectangle: the corners (left/top/right/bottom
// pixels in from each edge) are kept 1:1, the edges and the centre stretched.
struct SliceImage {
  Image image;  // premultiplied ARGB; empty: the part has no image
  std::uint8_t left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return image.pixels.empty(); }
};

struct Look {
  std::array<Gradient, kSurfaceCount> overlays;
  TextEffect captionText;
  GlyphEmboss glyphEmboss;
  Image frameTexture;  // tiled over the frame strips from the window's corner
  std::array<SliceImage, kSlicePartCount> slices;
  const Gradient& overlay(Surface s) const { return overlays[static_cast<std::size_t>(s)]; }
  const SliceImage& slice(SlicePart p) const { return slices[static_cast<std::size_t>(p)]; }
  bool hasSlices() const {
    for (const SliceImage& s : slices)
      if (!s.empty()) return true;
    return false;
  }
  // The gradient, text and emboss fields and the frame texture as a flat skin
  // has them: what a file without LOOK reads as.
  bool shadesEmpty() const {
    for (const Gradient& g : overlays)
      if (!g.empty() || g.direction != GradientDirection::Vertical) return false;
    const TextEffect& t = captionText;
    return t.kind == TextEffectKind::None && t.dx == 0 && t.dy == 0 && t.active == 0 && t.inactive == 0 &&
           glyphEmboss.dx == 0 && glyphEmboss.dy == 0 && glyphEmboss.argb == 0 && frameTexture.width == 0 &&
           frameTexture.height == 0 && frameTexture.pixels.empty();
  }
  // Every field as a flat skin has it.
  bool empty() const { return shadesEmpty() && !hasSlices(); }
};

struct Skin {
  std::string name;  // UTF-8
  std::array<Colour, kPaintCount> palette{};
  FrameMetrics metrics;
  std::array<Glyph, kGlyphCount> glyphs;
  Image captionTexture;  // empty when the skin has none
  Look look;             // empty for a flat skin

  Colour colour(Paint p) const { return palette[static_cast<std::size_t>(p)]; }
};

// Field-by-field equality, used to check that a skin survives a round trip.
inline bool operator==(const FrameMetrics& a, const FrameMetrics& b) {
  return a.borderWidth == b.borderWidth && a.captionHeight == b.captionHeight && a.buttonWidth == b.buttonWidth &&
         a.buttonHeight == b.buttonHeight && a.buttonSpacing == b.buttonSpacing && a.iconSize == b.iconSize &&
         a.cornerRadius == b.cornerRadius && a.titleBold == b.titleBold;
}
inline bool operator==(const Glyph& a, const Glyph& b) {
  return a.width == b.width && a.height == b.height && a.coverage == b.coverage;
}
inline bool operator==(const Image& a, const Image& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}
inline bool operator==(const Gradient& a, const Gradient& b) {
  if (a.direction != b.direction || a.stops.size() != b.stops.size()) return false;
  for (std::size_t i = 0; i < a.stops.size(); ++i)
    if (a.stops[i].position != b.stops[i].position || a.stops[i].argb != b.stops[i].argb) return false;
  return true;
}
inline bool operator==(const SliceImage& a, const SliceImage& b) {
  return a.image == b.image && a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const Look& a, const Look& b) {
  const TextEffect &x = a.captionText, &y = b.captionText;
  return a.overlays == b.overlays && x.kind == y.kind && x.dx == y.dx && x.dy == y.dy && x.active == y.active &&
         x.inactive == y.inactive && a.glyphEmboss.dx == b.glyphEmboss.dx && a.glyphEmboss.dy == b.glyphEmboss.dy &&
         a.glyphEmboss.argb == b.glyphEmboss.argb && a.frameTexture == b.frameTexture && a.slices == b.slices;
}
inline bool operator==(const Skin& a, const Skin& b) {
  return a.name == b.name && a.palette == b.palette && a.metrics == b.metrics && a.glyphs == b.glyphs &&
         a.captionTexture == b.captionTexture && a.look == b.look;
}
inline bool operator!=(const Skin& a, const Skin& b) { return !(a == b); }

}  // namespace skinkit
