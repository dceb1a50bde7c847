#include "skinc/texture_gen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skinc {
namespace {

class XorShift {
 public:
  explicit XorShift(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  // Uniform in [-1, 1].
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / double(0xFFFFFF) * 2 - 1;
  }

 private:
  std::uint32_t state_;
};

int lerp(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }
int channel(skinkit::Colour c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

}  // namespace

bool makeTexture(const TextureParams& p, skinkit::Image& out) {
  if (p.grain != "none" && p.grain != "horizontal" && p.grain != "vertical") return false;
  XorShift random(p.seed);
  std::vector<double> rowNoise(p.height), columnNoise(p.width);
  for (double& n : rowNoise) n = random.next();
  for (double& n : columnNoise) n = random.next();

  out.width = static_cast<std::uint16_t>(p.width);
  out.height = static_cast<std::uint16_t>(p.height);
  out.pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0);
  for (int y = 0; y < p.height; ++y) {
    const double t = p.height > 1 ? double(y) / (p.height - 1) : 0;
    const int r = lerp(channel(p.top, 16), channel(p.bottom, 16), t);
    const int g = lerp(channel(p.top, 8), channel(p.bottom, 8), t);
    const int b = lerp(channel(p.top, 0), channel(p.bottom, 0), t);
    const int baseAlpha = lerp(p.topAlpha, p.bottomAlpha, t);
    for (int x = 0; x < p.width; ++x) {
      const double n = p.grain == "horizontal" ? rowNoise[y] : p.grain == "vertical" ? columnNoise[x] : random.next();
      const int a = std::clamp(baseAlpha + static_cast<int>(std::lround(n * p.noise * 2.55)), 0, 255);
      auto premultiply = [a](int c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
      out.pixels[static_cast<std::size_t>(y) * p.width + x] =
          (std::uint32_t(a) << 24) | (premultiply(r) << 16) | (premultiply(g) << 8) | premultiply(b);
    }
  }
  return true;
}

}  // namespace skinc
