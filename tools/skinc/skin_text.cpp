#include "skinc/skin_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "skinkit/skin_format.h"
#include "skinc/glyph_shapes.h"
#include "skinc/png_read.h"
#include "skinc/texture_gen.h"

namespace skinc {
namespace {

using skinkit::Colour;
using skinkit::Skin;
namespace fmt = skinkit::format;

constexpr const char* kPaintKeys[] = {
    "caption_active_top", "caption_active_bottom", "caption_inactive_top", "caption_inactive_bottom",
    "caption_text_active", "caption_text_inactive", "border_active", "border_inactive",
    "client_background", "text", "button_face", "button_face_hot",
    "button_face_pressed", "button_face_disabled", "button_text", "button_text_disabled",
    "button_border", "button_border_default", "focus_ring", "caption_button_hot",
    "caption_button_pressed", "close_button_hot", "close_button_pressed", "glyph_active",
    "glyph_inactive", "glyph_disabled", "glyph_hot"};
static_assert(sizeof kPaintKeys / sizeof kPaintKeys[0] == skinkit::kPaintCount, "one key per paint");

constexpr const char* kGlyphNames[] = {"close", "minimise", "maximise", "restore"};
static_assert(sizeof kGlyphNames / sizeof kGlyphNames[0] == skinkit::kGlyphCount, "one name per glyph");

struct Entry {
  std::string key;
  std::string value;
  int line;
};

struct Section {
  std::string name;  // "" for the keys before the first header
  int line = 0;
  std::vector<Entry> entries;
};

// Thrown inside the parser only, caught in parseSkinText.
struct Failure {
  TextError error;
};

[[noreturn]] void fail(int line, std::string message) { throw Failure{{line, std::move(message)}}; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool validKey(std::string_view k) {
  if (k.empty()) return false;
  for (char c : k)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::vector<Section> splitSections(std::string_view text) {
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
  std::vector<Section> sections(1);
  std::map<std::string, int> headerLines;
  int lineNo = 0;
  while (!text.empty() || lineNo == 0) {
    ++lineNo;
    const std::size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') {
      if (text.empty()) break;
      continue;
    }
    if (line.front() == '[') {
      if (line.back() != ']') fail(lineNo, "a section header must end with ']'");
      std::string name;
      for (char c : trim(line.substr(1, line.size() - 2))) {  // collapse inner blanks
        if (c == '\t') c = ' ';
        if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
        name += c;
      }
      if (!name.empty() && name.back() == ' ') name.pop_back();
      if (auto it = headerLines.find(name); it != headerLines.end())
        fail(lineNo, "section [" + name + "] appears twice (first on line " + std::to_string(it->second) + ")");
      headerLines[name] = lineNo;
      sections.push_back({name, lineNo, {}});
    } else {
      const std::size_t eq = line.find('=');
      if (eq == std::string_view::npos) fail(lineNo, "expected 'key = value' or a [section] header");
      const std::string_view key = trim(line.substr(0, eq));
      const std::string_view value = trim(line.substr(eq + 1));
      if (!validKey(key)) fail(lineNo, "'" + std::string(key) + "' is not a valid key (lower-case letters, digits, '_')");
      if (value.empty()) fail(lineNo, "'" + std::string(key) + "' has no value");
      sections.back().entries.push_back({std::string(key), std::string(value), lineNo});
    }
    if (text.empty()) break;
  }
  return sections;
}

// Looks entries up by key; every key may appear once, except those listed as
// repeatable. Reports keys that nobody asked for.
class Keys {
 public:
  Keys(const Section& s, std::vector<std::string> allowed, const char* repeatable = nullptr) : section_(s) {
    for (const Entry& e : s.entries) {
      bool known = false;
      for (const auto& a : allowed) known = known || a == e.key;
      if (!known) fail(e.line, "unknown key '" + e.key + "' in " + where());
      if (repeatable && e.key == repeatable) continue;
      for (const Entry& other : s.entries) {
        if (&other == &e) break;
        if (other.key == e.key)
          fail(e.line, "'" + e.key + "' is given twice in " + where() + " (first on line " +
                           std::to_string(other.line) + ")");
      }
    }
  }
  const Entry* find(const std::string& key) const {
    for (const Entry& e : section_.entries)
      if (e.key == key) return &e;
    return nullptr;
  }
  const Entry& require(const std::string& key) const {
    if (const Entry* e = find(key)) return *e;
    fail(section_.line, where() + " lacks '" + key + "'");
  }
  std::string where() const { return section_.name.empty() ? "the top of the file" : "[" + section_.name + "]"; }

 private:
  const Section& section_;
};

long parseInt(const Entry& e, std::string_view text, long min, long max) {
  long v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size())
    fail(e.line, "'" + e.key + "': '" + std::string(text) + "' is not a whole number");
  if (v < min || v > max)
    fail(e.line, "'" + e.key + "' must be between " + std::to_string(min) + " and " + std::to_string(max));
  return v;
}

double parseReal(const Entry& e, double min, double max) {
  double v = 0;
  const std::string& t = e.value;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size()) fail(e.line, "'" + e.key + "': '" + t + "' is not a number");
  if (!(v >= min && v <= max))
    fail(e.line, "'" + e.key + "' must be between " + std::to_string(min).substr(0, 4) + " and " +
                     std::to_string(max).substr(0, 4));
  return v;
}

std::optional<Colour> hexColour(std::string_view t) {
  if (t.size() != 7 || t[0] != '#') return std::nullopt;
  Colour c = 0;
  for (char ch : t.substr(1)) {
    int d;
    if (ch >= '0' && ch <= '9') d = ch - '0';
    else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
    else return std::nullopt;
    c = (c << 4) | static_cast<Colour>(d);
  }
  return c;
}

Colour parseColour(const Entry& e, std::string_view t) {
  if (auto c = hexColour(t)) return *c;
  fail(e.line, "'" + e.key + "': '" + std::string(t) + "' is not a colour (#rrggbb)");
}

// "W x H"
std::pair<int, int> parseSize(const Entry& e, int maxWidth, int maxHeight) {
  const std::size_t x = e.value.find('x');
  if (x == std::string::npos) fail(e.line, "'" + e.key + "' must be given as 'width x height'");
  const std::string_view v(e.value);
  return {static_cast<int>(parseInt(e, trim(v.substr(0, x)), 1, maxWidth)),
          static_cast<int>(parseInt(e, trim(v.substr(x + 1)), 1, maxHeight))};
}

bool parseBool(const Entry& e) {
  if (e.value == "yes" || e.value == "1" || e.value == "true") return true;
  if (e.value == "no" || e.value == "0" || e.value == "false") return false;
  fail(e.line, "'" + e.key + "' must be yes or no");
}

void readPalette(const Section& s, Skin& skin) {
  Keys keys(s, std::vector<std::string>(std::begin(kPaintKeys), std::end(kPaintKeys)));
  bool defined[skinkit::kPaintCount] = {};
  for (const Entry& e : s.entries) {
    std::size_t index = 0;
    while (e.key != kPaintKeys[index]) ++index;
    if (e.value[0] == '@') {
      const std::string ref = e.value.substr(1);
      std::size_t other = 0;
      while (other < skinkit::kPaintCount && ref != kPaintKeys[other]) ++other;
      if (other == skinkit::kPaintCount) fail(e.line, "'" + e.key + "': no palette entry named '" + ref + "'");
      if (!defined[other]) fail(e.line, "'" + e.key + "': '" + ref + "' must be given above it");
      skin.palette[index] = skin.palette[other];
    } else {
      skin.palette[index] = parseColour(e, e.value);
    }
    defined[index] = true;
  }
  for (std::size_t i = 0; i < skinkit::kPaintCount; ++i) keys.require(kPaintKeys[i]);
}

void readMetrics(const Section& s, Skin& skin) {
  Keys keys(s, {"border_width", "caption_height", "button_width", "button_height", "button_spacing", "icon_size",
                "corner_radius", "title_bold"});
  skinkit::FrameMetrics& m = skin.metrics;
  auto number = [&](const char* key, std::uint8_t& field, long min, long max) {
    if (const Entry* e = keys.find(key)) field = static_cast<std::uint8_t>(parseInt(*e, e->value, min, max));
  };
  number("border_width", m.borderWidth, 0, fmt::kMaxBorderWidth);
  number("caption_height", m.captionHeight, fmt::kMinCaptionHeight, fmt::kMaxCaptionHeight);
  number("button_width", m.buttonWidth, fmt::kMinButtonSide, fmt::kMaxButtonWidth);
  number("button_height", m.buttonHeight, fmt::kMinButtonSide, fmt::kMaxCaptionHeight);
  number("button_spacing", m.buttonSpacing, 0, fmt::kMaxButtonSpacing);
  number("icon_size", m.iconSize, 0, fmt::kMaxIconSize);
  number("corner_radius", m.cornerRadius, 0, fmt::kMaxCornerRadius);
  if (const Entry* e = keys.find("title_bold")) m.titleBold = parseBool(*e) ? 1 : 0;

  auto lineOf = [&](const char* key) { return keys.find(key) ? keys.find(key)->line : s.line; };
  if (m.captionHeight <= m.borderWidth) fail(lineOf("caption_height"), "caption_height must exceed border_width");
  if (m.buttonHeight > m.captionHeight) fail(lineOf("button_height"), "button_height must not exceed caption_height");
  if (m.iconSize > m.captionHeight) fail(lineOf("icon_size"), "icon_size must not exceed caption_height");
}

std::uint8_t coverageOf(char c) {
  switch (c) {
    case '.': return 0;
    case ':': return 64;
    case '+': return 128;
    case '*': return 192;
    case '#': return 255;
    default: return 1;  // not a coverage character
  }
}

void readGlyph(const Section& s, skinkit::Glyph& glyph) {
  Keys keys(s, {"shape", "size", "stroke", "title", "align", "row"}, "row");
  const Entry* shape = keys.find("shape");
  const Entry* size = keys.find("size");
  if (!shape) {
    std::vector<const Entry*> rows;
    for (const Entry& e : s.entries) {
      if (e.key == "row") rows.push_back(&e);
      else if (e.key != "size") fail(e.line, "'" + e.key + "' only goes with 'shape'");
    }
    if (rows.empty()) fail(s.line, "[" + s.name + "] needs 'shape' or 'row' lines");
    const std::size_t width = rows[0]->value.size();
    if (width > fmt::kMaxGlyphSide || rows.size() > fmt::kMaxGlyphSide)
      fail(s.line, "a glyph is at most " + std::to_string(fmt::kMaxGlyphSide) + " x " +
                       std::to_string(fmt::kMaxGlyphSide) + " pixels");
    skinkit::Glyph g;
    g.width = static_cast<std::uint16_t>(width);
    g.height = static_cast<std::uint16_t>(rows.size());
    for (const Entry* r : rows) {
      if (r->value.size() != width)
        fail(r->line, "every row must be " + std::to_string(width) + " characters wide, like the first");
      for (char c : r->value) {
        if (coverageOf(c) == 1)
          fail(r->line, std::string("'") + c + "' is not a coverage character (. : + * #)");
        g.coverage.push_back(coverageOf(c));
      }
    }
    if (size) {
      auto [w, h] = parseSize(*size, fmt::kMaxGlyphSide, fmt::kMaxGlyphSide);
      if (w != g.width || h != g.height) fail(size->line, "'size' does not match the rows");
    }
    glyph = std::move(g);
    return;
  }
  for (const Entry& e : s.entries)
    if (e.key == "row") fail(e.line, "give either 'shape' or 'row' lines, not both");
  ShapeParams p;
  std::tie(p.width, p.height) = parseSize(keys.require("size"), fmt::kMaxGlyphSide, fmt::kMaxGlyphSide);
  if (const Entry* e = keys.find("stroke")) p.stroke = parseReal(*e, 0.25, 16);
  if (const Entry* e = keys.find("title")) p.title = parseReal(*e, 0, 16);
  if (const Entry* e = keys.find("align")) p.align = e->value;
  if (!drawShape(shape->value, p, glyph)) {
    if (const Entry* e = keys.find("align"); e && shape->value == "bar")
      fail(e->line, "'align' must be bottom, middle or top");
    fail(shape->line, "unknown shape '" + shape->value + "' (known: " + shapeNames() + ")");
  }
}

// "#rrggbb 40%"
void parseColourAlpha(const Entry& e, Colour& colour, int& alpha) {
  const std::string_view v(e.value);
  const std::size_t space = v.find(' ');
  colour = parseColour(e, v.substr(0, space));
  alpha = 255;
  if (space == std::string_view::npos) return;
  std::string_view pct = trim(v.substr(space + 1));
  if (pct.empty() || pct.back() != '%') fail(e.line, "'" + e.key + "': the alpha is a percentage, e.g. 40%");
  pct.remove_suffix(1);
  alpha = static_cast<int>(std::lround(parseInt(e, pct, 0, 100) * 2.55));
}

void readTexture(const Section& s, skinkit::Image& image) {
  Keys keys(s, {"size", "top", "bottom", "noise", "grain", "seed", "pattern"});
  TextureParams p;
  std::tie(p.width, p.height) = parseSize(keys.require("size"), fmt::kMaxImageWidth, fmt::kMaxImageHeight);
  if (std::uint32_t(p.width) * p.height > fmt::kMaxImagePixels)
    fail(keys.require("size").line, "a texture has at most " + std::to_string(fmt::kMaxImagePixels) + " pixels");
  parseColourAlpha(keys.require("top"), p.top, p.topAlpha);
  p.bottom = p.top;
  p.bottomAlpha = p.topAlpha;
  if (const Entry* e = keys.find("bottom")) parseColourAlpha(*e, p.bottom, p.bottomAlpha);
  if (const Entry* e = keys.find("noise")) p.noise = static_cast<int>(parseInt(*e, e->value, 0, 100));
  if (const Entry* e = keys.find("seed")) p.seed = static_cast<std::uint32_t>(parseInt(*e, e->value, 0, 0x7FFFFFFF));
  if (const Entry* e = keys.find("grain")) p.grain = e->value;
  if (const Entry* e = keys.find("pattern")) p.pattern = e->value;
  if (!makeTexture(p, image)) {
    if (const Entry* e = keys.find("pattern"); e && p.grain == "none")
      fail(e->line, "'pattern' must be noise, wood, stone, linen, metal or paper");
    fail(keys.require("grain").line, "'grain' must be none, horizontal or vertical");
  }
}

constexpr const char* kSurfaceNames[] = {"caption_active", "caption_inactive", "caption_button",
                                         "push_button",    "frame_active",     "frame_inactive"};
static_assert(sizeof kSurfaceNames / sizeof kSurfaceNames[0] == skinkit::kSurfaceCount, "one name per surface");

// "#rrggbb 40%" as straight 0xAARRGGBB.
std::uint32_t parseArgb(const Entry& e, std::string_view text) {
  Entry part = e;
  part.value = std::string(text);
  Colour c;
  int alpha;
  parseColourAlpha(part, c, alpha);
  return (std::uint32_t(alpha) << 24) | c;
}

// "dx dy"
std::pair<int, int> parseOffset(const Entry& e) {
  const std::string_view v = trim(e.value);
  const std::size_t space = v.find(' ');
  if (space == std::string_view::npos) fail(e.line, "'" + e.key + "' must be given as 'dx dy'");
  return {static_cast<int>(parseInt(e, trim(v.substr(0, space)), -fmt::kMaxEffectOffset, fmt::kMaxEffectOffset)),
          static_cast<int>(parseInt(e, trim(v.substr(space + 1)), -fmt::kMaxEffectOffset, fmt::kMaxEffectOffset))};
}

// stop = <percent> #rrggbb [alpha%]
void readGradient(const Section& s, skinkit::Gradient& g) {
  Keys keys(s, {"direction", "stop"}, "stop");
  if (const Entry* e = keys.find("direction")) {
    if (e->value == "vertical") g.direction = skinkit::GradientDirection::Vertical;
    else if (e->value == "horizontal") g.direction = skinkit::GradientDirection::Horizontal;
    else fail(e->line, "'direction' must be vertical or horizontal");
  }
  const Entry* last = nullptr;
  for (const Entry& e : s.entries) {
    if (e.key != "stop") continue;
    const std::string_view v(e.value);
    const std::size_t space = v.find(' ');
    if (space == std::string_view::npos) fail(e.line, "'stop' must be given as '<percent> #rrggbb [alpha%]'");
    std::string_view at = trim(v.substr(0, space));
    if (!at.empty() && at.back() == '%') at.remove_suffix(1);
    const long percent = parseInt(e, at, 0, 100);
    skinkit::GradientStop stop;
    stop.position = static_cast<std::uint8_t>((percent * 255 + 50) / 100);
    stop.argb = parseArgb(e, trim(v.substr(space + 1)));
    if (!g.stops.empty() && stop.position < g.stops.back().position)
      fail(e.line, "stops must be given in rising order");
    if (g.stops.size() == fmt::kMaxGradientStops)
      fail(e.line, "a gradient has at most " + std::to_string(fmt::kMaxGradientStops) + " stops");
    g.stops.push_back(stop);
    last = &e;
  }
  if (g.stops.size() < 2) fail(s.line, "[" + s.name + "] needs at least two 'stop' lines");
  if (g.stops.front().position != 0 || g.stops.back().position != 255)
    fail(last->line, "the first stop must be at 0% and the last at 100%");
}

void readCaptionText(const Section& s, skinkit::TextEffect& t) {
  Keys keys(s, {"effect", "offset", "active", "inactive"});
  const Entry& effect = keys.require("effect");
  if (effect.value == "none") t.kind = skinkit::TextEffectKind::None;
  else if (effect.value == "shadow") t.kind = skinkit::TextEffectKind::Shadow;
  else if (effect.value == "glow") t.kind = skinkit::TextEffectKind::Glow;
  else fail(effect.line, "'effect' must be none, shadow or glow");
  if (t.kind == skinkit::TextEffectKind::None) return;
  std::tie(t.dx, t.dy) = parseOffset(keys.require("offset"));
  t.active = parseColour(keys.require("active"), keys.require("active").value);
  t.inactive = t.active;
  if (const Entry* e = keys.find("inactive")) t.inactive = parseColour(*e, e->value);
}

void readGlyphEmboss(const Section& s, skinkit::GlyphEmboss& g) {
  Keys keys(s, {"offset", "colour"});
  std::tie(g.dx, g.dy) = parseOffset(keys.require("offset"));
  g.argb = parseArgb(keys.require("colour"), keys.require("colour").value);
}

constexpr const char* kSlicePartNames[] = {"caption_active",         "caption_inactive",    "frame_active",
                                           "frame_inactive",         "caption_button",      "caption_button_hot",
                                           "caption_button_pressed", "push_button",         "push_button_hot",
                                           "push_button_pressed",    "push_button_disabled"};
static_assert(sizeof kSlicePartNames / sizeof kSlicePartNames[0] == skinkit::kSlicePartCount, "one name per part");

// A PNG is a few hundred kilobytes at most: anything far larger is a mistake.
constexpr std::size_t kMaxImageFileBytes = 1u << 20;

// Image files sit beside the skin: no absolute paths, no way out of its folder.
bool pathStaysInside(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\' || (path.size() >= 2 && path[1] == ':')) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

void readSliceImage(const Section& s, const std::string& folder, skinkit::SliceImage& slice) {
  Keys keys(s, {"file", "slice"});
  const Entry& file = keys.require("file");
  if (!pathStaysInside(file.value))
    fail(file.line, "'file' must be a path inside the skin's folder (no absolute path, no '..')");
  const std::string path = folder.empty() ? file.value : folder + "/" + file.value;
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(file.line, file.value + ": cannot read the file");
  std::vector<std::uint8_t> bytes;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kMaxImageFileBytes)
      fail(file.line, file.value + ": the file is larger than " + std::to_string(kMaxImageFileBytes) + " bytes");
  }
  if (in.bad()) fail(file.line, file.value + ": cannot read the file");
  std::string error;
  skinkit::SliceImage out;
  if (!decodePng(bytes.data(), bytes.size(), fmt::kMaxSliceSide, out.image, error))
    fail(file.line, file.value + ": " + error);
  if (const Entry* e = keys.find("slice")) {
    long v[4];
    std::string_view rest = trim(e->value);
    for (long& inset : v) {
      const std::size_t space = rest.find_first_of(" \t");
      if (rest.empty()) fail(e->line, "'slice' must be given as 'left top right bottom'");
      inset = parseInt(*e, rest.substr(0, space), 0, 255);
      rest = space == std::string_view::npos ? std::string_view() : trim(rest.substr(space));
    }
    if (!rest.empty()) fail(e->line, "'slice' must be given as 'left top right bottom'");
    if (v[0] + v[2] > out.image.width || v[1] + v[3] > out.image.height)
      fail(e->line, "the slice insets do not fit the " + std::to_string(out.image.width) + " x " +
                        std::to_string(out.image.height) + " image");
    out.left = static_cast<std::uint8_t>(v[0]);
    out.top = static_cast<std::uint8_t>(v[1]);
    out.right = static_cast<std::uint8_t>(v[2]);
    out.bottom = static_cast<std::uint8_t>(v[3]);
  }
  slice = std::move(out);
}

void readTop(const Section& s, Skin& skin) {
  Keys keys(s, {"name"});
  const Entry& name = keys.require("name");
  if (name.value.size() > fmt::kMaxNameBytes)
    fail(name.line, "the name is longer than " + std::to_string(fmt::kMaxNameBytes) + " bytes");
  skin.name = name.value;
}

Skin interpret(const std::vector<Section>& sections, const std::string& folder) {
  Skin skin;
  const Section* palette = nullptr;
  const Section* glyphs[skinkit::kGlyphCount] = {};
  for (const Section& s : sections) {
    if (s.name.empty()) {
      readTop(s, skin);
    } else if (s.name == "palette") {
      readPalette(s, skin);
      palette = &s;
    } else if (s.name == "metrics") {
      readMetrics(s, skin);
    } else if (s.name == "texture") {
      readTexture(s, skin.captionTexture);
    } else if (s.name == "frame texture") {
      readTexture(s, skin.look.frameTexture);
    } else if (s.name == "caption text") {
      readCaptionText(s, skin.look.captionText);
    } else if (s.name == "glyph emboss") {
      readGlyphEmboss(s, skin.look.glyphEmboss);
    } else if (s.name.rfind("gradient ", 0) == 0) {
      const std::string which = s.name.substr(9);
      std::size_t id = 0;
      while (id < skinkit::kSurfaceCount && which != kSurfaceNames[id]) ++id;
      if (id == skinkit::kSurfaceCount)
        fail(s.line, "unknown gradient '" + which +
                         "' (known: caption_active, caption_inactive, caption_button, push_button, frame_active, "
                         "frame_inactive)");
      readGradient(s, skin.look.overlays[id]);
    } else if (s.name.rfind("image ", 0) == 0) {
      const std::string which = s.name.substr(6);
      std::size_t id = 0;
      while (id < skinkit::kSlicePartCount && which != kSlicePartNames[id]) ++id;
      if (id == skinkit::kSlicePartCount) {
        std::string known;
        for (const char* n : kSlicePartNames) known += (known.empty() ? "" : ", ") + std::string(n);
        fail(s.line, "unknown image '" + which + "' (known: " + known + ")");
      }
      readSliceImage(s, folder, skin.look.slices[id]);
    } else if (s.name.rfind("glyph ", 0) == 0) {
      const std::string which = s.name.substr(6);
      std::size_t id = 0;
      while (id < skinkit::kGlyphCount && which != kGlyphNames[id]) ++id;
      if (id == skinkit::kGlyphCount)
        fail(s.line, "unknown glyph '" + which + "' (known: close, minimise, maximise, restore)");
      readGlyph(s, skin.glyphs[id]);
      glyphs[id] = &s;
    } else {
      fail(s.line, "unknown section [" + s.name +
                         "] (known: palette, metrics, texture, frame texture, caption text, glyph emboss, "
                         "gradient <surface>, image <part>, glyph <name>)");
    }
  }
  if (!palette) fail(0, "there is no [palette] section");
  for (std::size_t id = 0; id < skinkit::kGlyphCount; ++id)
    if (!glyphs[id]) fail(0, std::string("there is no [glyph ") + kGlyphNames[id] + "] section");
  return skin;
}

}  // namespace

bool parseSkinText(std::string_view text, Skin& out, TextError& error) { return parseSkinText(text, "", out, error); }

bool parseSkinText(std::string_view text, const std::string& folder, Skin& out, TextError& error) {
  try {
    Skin skin = interpret(splitSections(text), folder);
    out = std::move(skin);
    return true;
  } catch (Failure& f) {
    error = std::move(f.error);
    return false;
  }
}

const char* paintKey(skinkit::Paint paint) { return kPaintKeys[static_cast<std::size_t>(paint)]; }

}  // namespace skinc
