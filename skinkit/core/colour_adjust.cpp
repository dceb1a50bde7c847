#include "skinkit/colour_adjust.h"

#include <algorithm>
#include <cmath>

namespace skinkit {
namespace {

struct HsvF {
  double h;  // 0..360
  double s;  // 0..1
  double v;  // 0..1
};

HsvF toHsv(double r, double g, double b) {
  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  const double d = mx - mn;
  HsvF out{0, mx > 0 ? d / mx : 0, mx};
  if (d > 0) {
    if (mx == r)
      out.h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (mx == g)
      out.h = 60 * ((b - r) / d + 2);
    else
      out.h = 60 * ((r - g) / d + 4);
  }
  return out;
}

void toRgb(const HsvF& c, double& r, double& g, double& b) {
  const double h = c.h / 60;
  const int sector = static_cast<int>(std::floor(h)) % 6;
  const double f = h - std::floor(h);
  const double p = c.v * (1 - c.s), q = c.v * (1 - c.s * f), t = c.v * (1 - c.s * (1 - f));
  switch (sector) {
    case 0:
      r = c.v;
      g = t;
      b = p;
      break;
    case 1:
      r = q;
      g = c.v;
      b = p;
      break;
    case 2:
      r = p;
      g = c.v;
      b = t;
      break;
    case 3:
      r = p;
      g = q;
      b = c.v;
      break;
    case 4:
      r = t;
      g = p;
      b = c.v;
      break;
    default:
      r = c.v;
      g = p;
      b = q;
      break;
  }
}

double scaleTowardEnds(double x, int amount) {
  const double k = amount / 100.0;
  return k < 0 ? x * (1 + k) : x + (1 - x) * k;
}

std::uint32_t channel(double x, double scale) {
  const long v = std::lround(x * scale);
  return static_cast<std::uint32_t>(std::clamp(v, 0L, static_cast<long>(scale)));
}

// Adjusts channels given in 0..1; returns them in 0..1.
void adjust(double& r, double& g, double& b, const Hsv& hsv) {
  HsvF c = toHsv(r, g, b);
  if (c.s > 0) {
    c.h = std::fmod(c.h + hsv.hue + 360, 360);
    c.s = scaleTowardEnds(c.s, hsv.saturation);
  }
  c.v = scaleTowardEnds(c.v, hsv.value);
  toRgb(c, r, g, b);
}

bool isIdentity(const Hsv& hsv) { return hsv.hue == 0 && hsv.saturation == 0 && hsv.value == 0; }

std::uint32_t adjustPremultiplied(std::uint32_t pixel, const Hsv& hsv) {
  const std::uint32_t a = pixel >> 24;
  if (a == 0) return 0;
  const double alpha = a;
  double r = ((pixel >> 16) & 0xFF) / alpha, g = ((pixel >> 8) & 0xFF) / alpha, b = (pixel & 0xFF) / alpha;
  adjust(r, g, b, hsv);
  return (a << 24) | (channel(r, alpha) << 16) | (channel(g, alpha) << 8) | channel(b, alpha);
}

}  // namespace

Hsv clampHsv(Hsv hsv) {
  return {std::clamp(hsv.hue, -180, 180), std::clamp(hsv.saturation, -100, 100), std::clamp(hsv.value, -100, 100)};
}

Colour adjustColour(Colour colour, Hsv hsv) {
  hsv = clampHsv(hsv);
  colour &= 0xFFFFFF;
  if (isIdentity(hsv)) return colour;
  double r = ((colour >> 16) & 0xFF) / 255.0, g = ((colour >> 8) & 0xFF) / 255.0, b = (colour & 0xFF) / 255.0;
  adjust(r, g, b, hsv);
  return (channel(r, 255) << 16) | (channel(g, 255) << 8) | channel(b, 255);
}

Skin adjustSkin(const Skin& skin, Hsv hsv) {
  hsv = clampHsv(hsv);
  Skin out = skin;
  if (isIdentity(hsv)) return out;
  for (Colour& c : out.palette) c = adjustColour(c, hsv);
  for (std::uint32_t& p : out.captionTexture.pixels) p = adjustPremultiplied(p, hsv);
  for (std::uint32_t& p : out.look.frameTexture.pixels) p = adjustPremultiplied(p, hsv);
  for (SliceImage& s : out.look.slices)
    for (std::uint32_t& p : s.image.pixels) p = adjustPremultiplied(p, hsv);
  // Ramp stops are straight alpha: the colour turns, the alpha stays.
  for (Gradient& g : out.look.overlays)
    for (GradientStop& stop : g.stops) stop.argb = (stop.argb & 0xFF000000u) | adjustColour(stop.argb, hsv);
  // Colours of effects not in use stay as read, so a flat skin stays flat.
  TextEffect& t = out.look.captionText;
  if (t.kind != TextEffectKind::None) {
    t.active = adjustColour(t.active, hsv);
    t.inactive = adjustColour(t.inactive, hsv);
  }
  GlyphEmboss& e = out.look.glyphEmboss;
  if ((e.argb >> 24) != 0) e.argb = (e.argb & 0xFF000000u) | adjustColour(e.argb, hsv);
  return out;
}

}  // namespace skinkit
