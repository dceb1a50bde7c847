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

constexpr double kTau = 6.283185307179586;

// Smooth noise on a lattice of `cells` x `cells` points that wraps at the
// image's edges, so it tiles: bilinear between hashed lattice values.
class LatticeNoise {
 public:
  LatticeNoise(int cellsX, int cellsY, XorShift& random) : cx_(cellsX), cy_(cellsY), v_(cellsX * cellsY) {
    for (double& n : v_) n = random.next();
  }
  double at(double u, double v) const {  // u, v in [0, 1)
    const double fx = u * cx_, fy = v * cy_;
    const int x0 = static_cast<int>(fx) % cx_, y0 = static_cast<int>(fy) % cy_;
    const int x1 = (x0 + 1) % cx_, y1 = (y0 + 1) % cy_;
    double tx = fx - std::floor(fx), ty = fy - std::floor(fy);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double top = v_[y0 * cx_ + x0] * (1 - tx) + v_[y0 * cx_ + x1] * tx;
    const double bottom = v_[y1 * cx_ + x0] * (1 - tx) + v_[y1 * cx_ + x1] * tx;
    return top * (1 - ty) + bottom * ty;
  }

 private:
  int cx_, cy_;
  std::vector<double> v_;
};

// Pattern value in about [-1, 1] at pixel (x, y) of a w x h tile.
struct Pattern {
  std::string name;
  int w, h;
  XorShift& random;
  LatticeNoise coarse, fine;
  std::vector<double> rowNoise, columnNoise;
  double at(int x, int y) {
    const double u = double(x) / w, v = double(y) / h;
    if (name == "wood") {
      // Long rings along the width, bent by slow noise, with fine fibres.
      const double bend = 0.9 * coarse.at(u, v) + 0.35 * std::sin(kTau * u);
      const double ring = std::sin(kTau * (3 * v + bend));
      return 0.75 * (ring > 0 ? std::sqrt(ring) : -std::sqrt(-ring)) + 0.25 * rowNoise[y];
    }
    if (name == "stone") return 0.7 * coarse.at(u, v) + 0.3 * fine.at(u, v) + 0.15 * random.next();
    if (name == "linen") {
      // Threads crossing every other pixel, each thread its own weight.
      const double thread = (x + y) % 2 == 0 ? rowNoise[y] : columnNoise[x];
      return 0.8 * thread + 0.2 * random.next();
    }
    if (name == "metal") return 0.8 * rowNoise[y] + 0.2 * random.next();
    if (name == "paper") return 0.5 * fine.at(u, v) + 0.5 * random.next();
    return random.next();
  }
};

bool knownPattern(const std::string& p) {
  return p == "noise" || p == "wood" || p == "stone" || p == "linen" || p == "metal" || p == "paper";
}

int lerp(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }
int channel(skinkit::Colour c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

}  // namespace

bool makeTexture(const TextureParams& p, skinkit::Image& out) {
  if (p.grain != "none" && p.grain != "horizontal" && p.grain != "vertical") return false;
  if (!knownPattern(p.pattern)) return false;
  XorShift random(p.seed);
  std::vector<double> rowNoise(p.height), columnNoise(p.width);
  for (double& n : rowNoise) n = random.next();
  for (double& n : columnNoise) n = random.next();
  XorShift latticeRandom(p.seed * 2654435761u + 1);  // leaves the plain noise as it always was
  Pattern pattern{p.pattern, p.width, p.height, random, LatticeNoise(4, 3, latticeRandom),
                  LatticeNoise(16, 12, latticeRandom), rowNoise, columnNoise};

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
      const double n = p.pattern != "noise"       ? pattern.at(x, y)
                       : p.grain == "horizontal" ? rowNoise[y]
                       : p.grain == "vertical"   ? columnNoise[x]
                                                 : random.next();
      const int a = std::clamp(baseAlpha + static_cast<int>(std::lround(n * p.noise * 2.55)), 0, 255);
      auto premultiply = [a](int c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
      out.pixels[static_cast<std::size_t>(y) * p.width + x] =
          (std::uint32_t(a) << 24) | (premultiply(r) << 16) | (premultiply(g) << 8) | premultiply(b);
    }
  }
  return true;
}

}  // namespace skinc
