// pinefort-iconc: draws the program icon from a list of filled shapes and
// writes it as a .ico holding one 48 x 48, 32-bit image with alpha, or as a
// PNG of any size (the desktop's icon theme).
//
//   pinefort-iconc <in.icon> <out.ico>
//   pinefort-iconc --png <size> <in.icon> <out.png>
//
// The description, one shape per line, in a 48 x 48 coordinate space:
//   ellipse <cx> <cy> <rx> <ry> <#rrggbb> [alpha 0..255]
//   polygon <x,y> <x,y> <x,y> ... <#rrggbb> [alpha]
// Later shapes paint over earlier ones; edges are antialiased by sampling
// each pixel 8 x 8 times.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "base/byte_writer.h"

namespace {

constexpr int kSize = 48;
constexpr int kSamples = 8;

struct Shape {
  bool ellipse = false;
  double cx = 0, cy = 0, rx = 0, ry = 0;
  std::vector<std::pair<double, double>> points;
  std::uint32_t rgb = 0;
  double alpha = 1.0;

  bool contains(double x, double y) const {
    if (ellipse) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      return dx * dx + dy * dy <= 1.0;
    }
    bool inside = false;  // even-odd rule
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  }
};

bool parseColour(const std::string& s, std::uint32_t& rgb) {
  if (s.size() != 7 || s[0] != '#') return false;
  rgb = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
  return true;
}

bool parse(std::istream& in, std::vector<Shape>& shapes, std::string& error) {
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    line = line.substr(0, line.find('#') == 0 ? 0 : line.size());
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind)) continue;
    Shape s;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    std::size_t colourAt = 0;
    while (colourAt < rest.size() && rest[colourAt][0] != '#') ++colourAt;
    if (colourAt == rest.size() || !parseColour(rest[colourAt], s.rgb)) {
      error = std::to_string(number) + ": missing #rrggbb colour";
      return false;
    }
    if (colourAt + 1 < rest.size()) s.alpha = std::stod(rest[colourAt + 1]) / 255.0;
    if (kind == "ellipse" && colourAt == 4) {
      s.ellipse = true;
      s.cx = std::stod(rest[0]);
      s.cy = std::stod(rest[1]);
      s.rx = std::stod(rest[2]);
      s.ry = std::stod(rest[3]);
    } else if (kind == "polygon" && colourAt >= 3) {
      for (std::size_t i = 0; i < colourAt; ++i) {
        const auto comma = rest[i].find(',');
        if (comma == std::string::npos) {
          error = std::to_string(number) + ": polygon points are x,y";
          return false;
        }
        s.points.emplace_back(std::stod(rest[i].substr(0, comma)), std::stod(rest[i].substr(comma + 1)));
      }
    } else {
      error = std::to_string(number) + ": expected 'ellipse cx cy rx ry #rgb' or 'polygon x,y ... #rgb'";
      return false;
    }
    shapes.push_back(s);
  }
  return true;
}

// Straight (not premultiplied) BGRA, top row first, `size` x `size` pixels:
// the 48 x 48 description scaled.
std::vector<std::uint32_t> render(const std::vector<Shape>& shapes, int size = kSize) {
  const double scale = static_cast<double>(kSize) / size;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;  // premultiplied accumulation
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = (x + (sx + 0.5) / kSamples) * scale, py = (y + (sy + 0.5) / kSamples) * scale;
          double cr = 0, cg = 0, cb = 0, ca = 0;
          for (const Shape& s : shapes) {
            if (!s.contains(px, py)) continue;
            const double sa = s.alpha;
            cr = ((s.rgb >> 16) & 0xFF) * sa + cr * (1 - sa);
            cg = ((s.rgb >> 8) & 0xFF) * sa + cg * (1 - sa);
            cb = (s.rgb & 0xFF) * sa + cb * (1 - sa);
            ca = sa + ca * (1 - sa);
          }
          r += cr, g += cg, b += cb, a += ca;
        }
      }
      const double n = kSamples * kSamples;
      a /= n;
      const auto channel = [&](double premultiplied) {
        return a > 0 ? static_cast<std::uint32_t>(std::lround(std::min(255.0, premultiplied / n / a))) : 0u;
      };
      out[static_cast<std::size_t>(y) * size + x] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (channel(r) << 16) |
                           (channel(g) << 8) | channel(b);
    }
  }
  return out;
}

std::vector<std::uint8_t> icoFile(const std::vector<std::uint32_t>& pixels) {
  const std::uint32_t maskRow = ((kSize + 31) / 32) * 4;
  const std::uint32_t imageSize = 40 + kSize * kSize * 4 + maskRow * kSize;
  base::ByteWriter w;
  w.u16(0), w.u16(1), w.u16(1);                      // ICONDIR: reserved, type icon, one image
  w.u8(kSize), w.u8(kSize), w.u8(0), w.u8(0);        // ICONDIRENTRY
  w.u16(1), w.u16(32), w.u32(imageSize), w.u32(6 + 16);
  w.u32(40), w.i32(kSize), w.i32(kSize * 2);         // BITMAPINFOHEADER, height doubled for the mask
  w.u16(1), w.u16(32), w.u32(0), w.u32(0), w.i32(0), w.i32(0), w.u32(0), w.u32(0);
  for (int y = kSize - 1; y >= 0; --y)               // bottom-up
    for (int x = 0; x < kSize; ++x) w.u32(pixels[y * kSize + x]);
  for (int y = kSize - 1; y >= 0; --y) {             // AND mask: set where fully transparent
    std::vector<std::uint8_t> row(maskRow, 0);
    for (int x = 0; x < kSize; ++x)
      if ((pixels[y * kSize + x] >> 24) == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    w.bytes(row);
  }
  return w.take();
}

// PNG chunks are big-endian: length, type, data, CRC of type and data.
void pngChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  const auto be32 = [&](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  be32(static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  be32(static_cast<std::uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
}

// An 8-bit RGBA PNG, every row unfiltered. Empty when compression fails.
std::vector<std::uint8_t> pngFile(const std::vector<std::uint32_t>& pixels, int size) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(size) * (size * 4 + 1));
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);  // filter type: none
    for (int x = 0; x < size; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * size + x];
      raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
  packed.resize(packedSize);

  std::vector<std::uint8_t> header;
  for (std::uint32_t v : {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size)})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  pngChunk(png, "IHDR", header);
  pngChunk(png, "IDAT", packed);
  pngChunk(png, "IEND", {});
  return png;
}

int usage() {
  std::cerr << "usage: pinefort-iconc <in.icon> <out.ico>\n"
               "       pinefort-iconc --png <size 1..1024> <in.icon> <out.png>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int pngSize = 0;
  if (argc == 5 && std::string(argv[1]) == "--png") {
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || size < 1 || size > 1024) return usage();
    pngSize = static_cast<int>(size);
    argv += 2;
  } else if (argc != 3) {
    return usage();
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": cannot open\n";
    return 1;
  }
  std::vector<Shape> shapes;
  std::string error;
  if (!parse(in, shapes, error)) {
    std::cerr << argv[1] << ":" << error << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> file = pngSize ? pngFile(render(shapes, pngSize), pngSize) : icoFile(render(shapes));
  if (file.empty()) {
    std::cerr << "cannot compress the image\n";
    return 1;
  }
  // Written beside the target and moved into place, so that a failed write
  // leaves no half-written image for the build to pick up.
  const std::string partial = std::string(argv[2]) + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out.flush()) {
      std::remove(partial.c_str());
      std::cerr << argv[2] << ": cannot write\n";
      return 1;
    }
  }
  if (std::rename(partial.c_str(), argv[2]) != 0) {
    std::remove(partial.c_str());
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
