#include "skinc/contrast_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "skinkit/pixel_canvas.h"
#include "skinc/skin_text.h"

namespace skinc {
namespace {

using skinkit::Colour;
using skinkit::Paint;
using skinkit::Skin;
using skinkit::Surface;

constexpr int kSamples = 16;

double linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Colour c) {
  return 0.2126 * linear((c >> 16) & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) + 0.0722 * linear(c & 0xFF);
}

// The texture's average colour over a row, composited source-over on `base`.
Colour withTexture(Colour base, const skinkit::Image& t, int sample) {
  if (t.width == 0 || t.height == 0 || t.pixels.size() < std::size_t(t.width) * t.height) return base;
  const int y = sample * t.height / kSamples;
  unsigned long sum[4] = {};
  for (int x = 0; x < t.width; ++x) {
    const std::uint32_t p = t.pixels[std::size_t(y) * t.width + x];
    for (int k = 0; k < 4; ++k) sum[k] += (p >> (8 * k)) & 0xFF;
  }
  const unsigned a = sum[3] / t.width;
  Colour out = 0;
  for (int k = 0; k < 3; ++k) {
    const unsigned d = (base >> (8 * k)) & 0xFF;
    out |= std::min(255u, unsigned(sum[k] / t.width + (d * (255 - a) + 127) / 255)) << (8 * k);
  }
  return out;
}

// The average of a nine-slice image's centre (the whole image when the
// insets leave no centre) as one premultiplied pixel of a 1 x 1 image.
skinkit::Image centreAverage(const skinkit::SliceImage& s) {
  const skinkit::Image& i = s.image;
  if (s.empty() || i.pixels.size() < std::size_t(i.width) * i.height) return {};
  int left = s.left, top = s.top, right = i.width - s.right, bottom = i.height - s.bottom;
  if (right <= left || bottom <= top) left = top = 0, right = i.width, bottom = i.height;
  unsigned long sum[4] = {};
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      for (int k = 0; k < 4; ++k) sum[k] += (i.pixels[std::size_t(y) * i.width + x] >> (8 * k)) & 0xFF;
  const unsigned long n = static_cast<unsigned long>(right - left) * (bottom - top);
  std::uint32_t p = 0;
  for (int k = 0; k < 4; ++k) p |= static_cast<std::uint32_t>((sum[k] + n / 2) / n) << (8 * k);
  return {1, 1, {p}};
}

// The surface's colours as painted at evenly spaced points: palette colour,
// ramp, texture, then the centre of the part's image.
std::vector<Colour> surfaceSamples(const Skin& skin, Colour top, Colour bottom, Surface surface,
                                   const skinkit::Image* texture, const skinkit::SliceImage* slice = nullptr) {
  std::vector<Colour> out;
  const skinkit::Gradient& g = skin.look.overlay(surface);
  const skinkit::Image centre = slice ? centreAverage(*slice) : skinkit::Image{};
  for (int i = 0; i < kSamples; ++i) {
    Colour c = skinkit::paint::blend(top, bottom, static_cast<unsigned>(i * 255 / (kSamples - 1)));
    const std::uint32_t argb = skinkit::paint::gradientAt(g, i, kSamples);
    if (!g.empty()) c = skinkit::paint::blend(c, argb & 0xFFFFFF, argb >> 24);
    if (texture) c = withTexture(c, *texture, i);
    c = withTexture(c, centre, 0);
    out.push_back(c);
  }
  return out;
}

// The image a push-button state shows: its own, else the resting one.
const skinkit::SliceImage* buttonSlice(const Skin& skin, skinkit::SlicePart state) {
  const skinkit::SliceImage& own = skin.look.slice(state);
  return own.empty() ? &skin.look.slice(skinkit::SlicePart::PushButton) : &own;
}

}  // namespace

double contrastRatio(Colour a, Colour b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> contrastProblems(const Skin& skin) {
  std::vector<std::string> problems;
  auto c = [&](Paint p) { return skin.colour(p); };
  auto check = [&](Paint text, const char* where, const std::vector<Colour>& surface, double minimum) {
    double worst = 1e9;
    for (Colour s : surface) worst = std::min(worst, contrastRatio(c(text), s));
    if (worst + 1e-9 >= minimum) return;
    char line[160];
    std::snprintf(line, sizeof line, "%s on %s: %.2f:1 (needs %.1f:1)", paintKey(text), where, worst, minimum);
    problems.push_back(line);
  };
  using skinkit::SlicePart;
  auto flat = [&](Paint p, Surface s) { return surfaceSamples(skin, c(p), c(p), s, nullptr); };
  auto face = [&](Paint p, SlicePart state) {
    return surfaceSamples(skin, c(p), c(p), Surface::PushButton, nullptr, buttonSlice(skin, state));
  };
  const auto captionActive =
      surfaceSamples(skin, c(Paint::CaptionActiveTop), c(Paint::CaptionActiveBottom), Surface::CaptionActive,
                     &skin.captionTexture, &skin.look.slice(SlicePart::CaptionActive));
  const auto captionInactive =
      surfaceSamples(skin, c(Paint::CaptionInactiveTop), c(Paint::CaptionInactiveBottom), Surface::CaptionInactive,
                     &skin.captionTexture, &skin.look.slice(SlicePart::CaptionInactive));
  check(Paint::CaptionTextActive, "the active caption", captionActive, kMinTextContrast);
  check(Paint::CaptionTextInactive, "the inactive caption", captionInactive, kMinTextContrast);
  check(Paint::Text, "client_background", {c(Paint::ClientBackground)}, kMinTextContrast);
  check(Paint::ButtonText, "button_face", face(Paint::ButtonFace, SlicePart::PushButton), kMinTextContrast);
  check(Paint::ButtonText, "button_face_hot", face(Paint::ButtonFaceHot, SlicePart::PushButtonHot), kMinTextContrast);
  check(Paint::ButtonText, "button_face_pressed", face(Paint::ButtonFacePressed, SlicePart::PushButtonPressed),
        kMinTextContrast);
  check(Paint::ButtonTextDisabled, "button_face_disabled",
        face(Paint::ButtonFaceDisabled, SlicePart::PushButtonDisabled), kMinTextContrast);
  check(Paint::GlyphActive, "the active caption", captionActive, kMinGlyphContrast);
  check(Paint::GlyphInactive, "the inactive caption", captionInactive, kMinGlyphContrast);
  for (Paint hot : {Paint::CaptionButtonHot, Paint::CaptionButtonPressed, Paint::CloseButtonHot,
                    Paint::CloseButtonPressed})
    check(Paint::GlyphHot, paintKey(hot), flat(hot, Surface::CaptionButton), kMinGlyphContrast);
  return problems;
}

}  // namespace skinc
