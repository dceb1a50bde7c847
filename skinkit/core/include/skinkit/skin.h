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
  CaptionActiveTop,      // caption gradient, active window
  CaptionActiveBottom,
  CaptionInactiveTop,
  CaptionInactiveBottom,
  CaptionTextActive,
  CaptionTextInactive,
  BorderActive,
  BorderInactive,
  ClientBackground,      // window and dialog client area
  Text,                  // static text, message-box text
  ButtonFace,
  ButtonFaceHot,
  ButtonFacePressed,
  ButtonFaceDisabled,
  ButtonText,
  ButtonTextDisabled,
  ButtonBorder,
  ButtonBorderDefault,   // default push button and focused button outline
  FocusRing,
  CaptionButtonHot,      // hovered minimise/maximise background
  CaptionButtonPressed,
  CloseButtonHot,        // hovered close background
  CloseButtonPressed,
  GlyphActive,           // caption-button glyph colours
  GlyphInactive,
  GlyphDisabled,
  GlyphHot,
  Count
};
constexpr std::size_t kPaintCount = static_cast<std::size_t>(Paint::Count);

// Sizes in pixels at 96 DPI.
struct FrameMetrics {
  std::uint8_t borderWidth = 4;       // left, right and bottom border
  std::uint8_t captionHeight = 30;    // top border included
  std::uint8_t buttonWidth = 40;      // caption buttons
  std::uint8_t buttonHeight = 28;
  std::uint8_t buttonSpacing = 0;
  std::uint8_t iconSize = 16;
  std::uint8_t cornerRadius = 0;      // 0: square corners
  std::uint8_t titleBold = 0;         // 1: caption text in bold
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
  std::vector<std::uint32_t> pixels;   // width * height, row-major
};

struct Skin {
  std::string name;                    // UTF-8
  std::array<Colour, kPaintCount> palette{};
  FrameMetrics metrics;
  std::array<Glyph, kGlyphCount> glyphs;
  Image captionTexture;                // empty when the skin has none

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
inline bool operator==(const Skin& a, const Skin& b) {
  return a.name == b.name && a.palette == b.palette && a.metrics == b.metrics && a.glyphs == b.glyphs &&
         a.captionTexture == b.captionTexture;
}
inline bool operator!=(const Skin& a, const Skin& b) { return !(a == b); }

}  // namespace skinkit
