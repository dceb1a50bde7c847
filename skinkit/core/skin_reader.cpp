#include "skinkit/skin_reader.h"

#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "skinkit/inflate.h"
#include "skinkit/skin_format.h"
#include "skinkit/skin_protection.h"

namespace skinkit {
namespace {

using base::ByteReader;
namespace fmt = format;

// Payload reading: running out inside a payload means the data was cut.
#define SKN_READ(expr)                        \
  do {                                        \
    if (!(expr)) return ReadError::Truncated; \
  } while (0)

// What has been read so far, to catch duplicates and missing chunks.
struct Seen {
  bool name = false;
  bool palette = false;
  bool metrics = false;
  bool glyphs[kGlyphCount] = {};
  bool texture = false;
  bool look = false;
  bool frameTexture = false;
  bool slices[kSlicePartCount] = {};
};

// The payload must be used up exactly: leftovers mean inconsistent lengths.
ReadError finish(const ByteReader& r) { return r.atEnd() ? ReadError::None : ReadError::Corrupt; }

bool validUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra;
    std::uint32_t cp;
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else
      return false;
    if (s.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    static const std::uint32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

ReadError readName(ByteReader r, Skin& s) {
  if (r.remaining() > fmt::kMaxNameBytes) return ReadError::TooLarge;
  std::string name;
  SKN_READ(r.readString(r.remaining(), name));
  if (!validUtf8(name)) return ReadError::Corrupt;
  s.name = std::move(name);
  return ReadError::None;
}

ReadError readPalette(ByteReader r, Skin& s) {
  std::uint16_t count;
  SKN_READ(r.readU16(count));
  if (count < kPaintCount) return ReadError::Corrupt;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t colour;
    SKN_READ(r.readU32(colour));
    if (colour > 0xFFFFFF) return ReadError::Corrupt;
    if (i < kPaintCount) s.palette[i] = colour;  // later entries belong to newer readers
  }
  return finish(r);
}

bool metricsValid(const FrameMetrics& m) {
  return m.borderWidth <= fmt::kMaxBorderWidth && m.captionHeight >= fmt::kMinCaptionHeight &&
         m.captionHeight <= fmt::kMaxCaptionHeight && m.captionHeight > m.borderWidth &&
         m.buttonWidth >= fmt::kMinButtonSide && m.buttonWidth <= fmt::kMaxButtonWidth &&
         m.buttonHeight >= fmt::kMinButtonSide && m.buttonHeight <= m.captionHeight &&
         m.buttonSpacing <= fmt::kMaxButtonSpacing && m.iconSize <= fmt::kMaxIconSize &&
         m.iconSize <= m.captionHeight && m.cornerRadius <= fmt::kMaxCornerRadius && m.titleBold <= 1;
}

ReadError readMetrics(ByteReader r, Skin& s) {
  std::uint8_t count;
  SKN_READ(r.readU8(count));
  if (count < fmt::kMetricsFieldCount) return ReadError::Corrupt;
  std::uint8_t v[fmt::kMetricsFieldCount];
  for (auto& field : v) SKN_READ(r.readU8(field));
  SKN_READ(r.skip(count - fmt::kMetricsFieldCount));  // fields of newer versions
  FrameMetrics m;
  m.borderWidth = v[0];
  m.captionHeight = v[1];
  m.buttonWidth = v[2];
  m.buttonHeight = v[3];
  m.buttonSpacing = v[4];
  m.iconSize = v[5];
  m.cornerRadius = v[6];
  m.titleBold = v[7];
  if (!metricsValid(m)) return ReadError::Corrupt;
  if (ReadError e = finish(r); e != ReadError::None) return e;
  s.metrics = m;
  return ReadError::None;
}

ReadError readGlyph(ByteReader r, Skin& s, Seen& seen) {
  std::uint8_t id, reserved;
  std::uint16_t width, height;
  SKN_READ(r.readU8(id));
  SKN_READ(r.readU8(reserved));
  SKN_READ(r.readU16(width));
  SKN_READ(r.readU16(height));
  if (reserved != 0 || width == 0 || height == 0) return ReadError::Corrupt;
  if (width > fmt::kMaxGlyphSide || height > fmt::kMaxGlyphSide) return ReadError::TooLarge;
  const std::size_t bytes = std::size_t(width) * height;
  const std::uint8_t* coverage;
  SKN_READ(r.readBytes(bytes, coverage));
  if (ReadError e = finish(r); e != ReadError::None) return e;
  if (id >= kGlyphCount) return ReadError::None;  // a glyph of a newer version
  if (seen.glyphs[id]) return ReadError::Corrupt;
  seen.glyphs[id] = true;
  Glyph& g = s.glyphs[id];
  g.width = width;
  g.height = height;
  g.coverage.assign(coverage, coverage + bytes);
  return ReadError::None;
}

// `width` x `height` premultiplied pixels, the rest of the payload exactly.
ReadError readPixels(ByteReader& r, std::uint16_t width, std::uint16_t height, Image& out) {
  const std::size_t count = std::size_t(width) * height;
  if (r.remaining() < count * 4) return ReadError::Truncated;
  if (r.remaining() > count * 4) return ReadError::Corrupt;
  std::vector<std::uint32_t> pixels(count);
  for (auto& p : pixels) {
    r.readU32(p);
    const std::uint32_t a = p >> 24;
    if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a) return ReadError::Corrupt;
  }
  out.width = width;
  out.height = height;
  out.pixels = std::move(pixels);
  return ReadError::None;
}

ReadError readImage(ByteReader r, Image& out) {
  std::uint16_t width, height, reserved;
  std::uint8_t pixelFormat, zero;
  SKN_READ(r.readU16(width));
  SKN_READ(r.readU16(height));
  SKN_READ(r.readU8(pixelFormat));
  SKN_READ(r.readU8(zero));
  SKN_READ(r.readU16(reserved));
  if (width == 0 || height == 0 || zero != 0 || reserved != 0) return ReadError::Corrupt;
  if (width > fmt::kMaxImageWidth || height > fmt::kMaxImageHeight ||
      std::uint32_t(width) * height > fmt::kMaxImagePixels)
    return ReadError::TooLarge;
  if (pixelFormat != fmt::kPixelsPremultipliedArgb) return ReadError::Corrupt;
  return readPixels(r, width, height, out);
}

ReadError readSlice(ByteReader r, Skin& s, Seen& seen) {
  std::uint8_t part, pixelFormat, inset[4];
  std::uint16_t width, height;
  SKN_READ(r.readU8(part));
  SKN_READ(r.readU8(pixelFormat));
  for (auto& v : inset) SKN_READ(r.readU8(v));
  SKN_READ(r.readU16(width));
  SKN_READ(r.readU16(height));
  if (width == 0 || height == 0 || pixelFormat != fmt::kPixelsPremultipliedArgb) return ReadError::Corrupt;
  if (width > fmt::kMaxSliceSide || height > fmt::kMaxSliceSide) return ReadError::TooLarge;
  if (inset[0] + inset[2] > width || inset[1] + inset[3] > height) return ReadError::Corrupt;
  SliceImage slice;
  if (ReadError e = readPixels(r, width, height, slice.image); e != ReadError::None) return e;
  if (part >= kSlicePartCount) return ReadError::None;  // a part of a newer version
  if (seen.slices[part]) return ReadError::Corrupt;
  seen.slices[part] = true;
  slice.left = inset[0];
  slice.top = inset[1];
  slice.right = inset[2];
  slice.bottom = inset[3];
  s.look.slices[part] = std::move(slice);
  return ReadError::None;
}

ReadError readGradient(ByteReader& r, Gradient& out) {
  std::uint8_t direction, count;
  SKN_READ(r.readU8(direction));
  SKN_READ(r.readU8(count));
  if (direction > 1 || count == 1 || count > fmt::kMaxGradientStops) return ReadError::Corrupt;
  Gradient g;
  g.direction = static_cast<GradientDirection>(direction);
  for (std::uint8_t i = 0; i < count; ++i) {
    GradientStop stop;
    SKN_READ(r.readU8(stop.position));
    SKN_READ(r.readU32(stop.argb));
    if (!g.stops.empty() && stop.position < g.stops.back().position) return ReadError::Corrupt;
    g.stops.push_back(stop);
  }
  if (count != 0 && (g.stops.front().position != 0 || g.stops.back().position != 255)) return ReadError::Corrupt;
  out = std::move(g);
  return ReadError::None;
}

bool offsetValid(std::int8_t v) { return v >= -fmt::kMaxEffectOffset && v <= fmt::kMaxEffectOffset; }

ReadError readLook(ByteReader r, Skin& s) {
  std::uint8_t surfaces;
  SKN_READ(r.readU8(surfaces));
  if (surfaces < kSurfaceCount) return ReadError::Corrupt;
  Look look;
  for (std::size_t i = 0; i < surfaces; ++i) {
    Gradient g;
    if (ReadError e = readGradient(r, g); e != ReadError::None) return e;
    if (i < kSurfaceCount) look.overlays[i] = std::move(g);  // later surfaces belong to newer readers
  }
  std::uint8_t kind, zero, embossZero[2];
  std::uint8_t dx, dy;
  TextEffect& t = look.captionText;
  SKN_READ(r.readU8(kind));
  SKN_READ(r.readU8(dx));
  SKN_READ(r.readU8(dy));
  SKN_READ(r.readU8(zero));
  SKN_READ(r.readU32(t.active));
  SKN_READ(r.readU32(t.inactive));
  t.kind = static_cast<TextEffectKind>(kind);
  t.dx = static_cast<std::int8_t>(dx);
  t.dy = static_cast<std::int8_t>(dy);
  if (kind >= static_cast<std::uint8_t>(TextEffectKind::Count) || zero != 0 || !offsetValid(t.dx) ||
      !offsetValid(t.dy) || t.active > 0xFFFFFF || t.inactive > 0xFFFFFF)
    return ReadError::Corrupt;
  GlyphEmboss& g = look.glyphEmboss;
  SKN_READ(r.readU8(dx));
  SKN_READ(r.readU8(dy));
  SKN_READ(r.readU8(embossZero[0]));
  SKN_READ(r.readU8(embossZero[1]));
  SKN_READ(r.readU32(g.argb));
  g.dx = static_cast<std::int8_t>(dx);
  g.dy = static_cast<std::int8_t>(dy);
  if (embossZero[0] != 0 || embossZero[1] != 0 || !offsetValid(g.dx) || !offsetValid(g.dy)) return ReadError::Corrupt;
  if (ReadError e = finish(r); e != ReadError::None) return e;
  // FTEX and SLIC may come first.
  look.frameTexture = std::move(s.look.frameTexture);
  look.slices = std::move(s.look.slices);
  s.look = std::move(look);
  return ReadError::None;
}

ReadError readChunk(std::uint32_t tag, ByteReader payload, Skin& s, Seen& seen, std::uint16_t version) {
  auto once = [](bool& flag) {
    if (flag) return false;
    flag = true;
    return true;
  };
  switch (tag) {
    case fmt::kTagName: return once(seen.name) ? readName(payload, s) : ReadError::Corrupt;
    case fmt::kTagPalette: return once(seen.palette) ? readPalette(payload, s) : ReadError::Corrupt;
    case fmt::kTagMetrics: return once(seen.metrics) ? readMetrics(payload, s) : ReadError::Corrupt;
    case fmt::kTagGlyph: return readGlyph(payload, s, seen);
    case fmt::kTagCaptionTexture: return once(seen.texture) ? readImage(payload, s.captionTexture) : ReadError::Corrupt;
    case fmt::kTagLook:
      if (version < fmt::kVersionLook) return ReadError::Corrupt;
      return once(seen.look) ? readLook(payload, s) : ReadError::Corrupt;
    case fmt::kTagFrameTexture:
      if (version < fmt::kVersionLook) return ReadError::Corrupt;
      return once(seen.frameTexture) ? readImage(payload, s.look.frameTexture) : ReadError::Corrupt;
    case fmt::kTagSlice:
      if (version < fmt::kVersionSlices) return ReadError::Corrupt;
      return readSlice(payload, s, seen);
    case fmt::kTagProtection: return ReadError::Corrupt;  // only allowed as the very first chunk
    default: return ReadError::None;                      // unknown chunks are skipped
  }
}

// Compressed chunks: the declared length is checked against what is left of
// the file's inflation budget before the buffer is sized, and the stream must
// make exactly that many bytes.
struct Inflation {
  bool allowed = false;  // version 2 files and later
  std::uint16_t version = 0;
  std::size_t budget = fmt::kMaxInflatedBytes;
  std::vector<std::uint8_t> buffer;  // reused: every chunk reader copies what it keeps
};

ReadError readDeflated(ByteReader r, Skin& s, Seen& seen, Inflation& inflation) {
  if (!inflation.allowed) return ReadError::Corrupt;
  std::uint32_t tag, length;
  SKN_READ(r.readU32(tag));
  SKN_READ(r.readU32(length));
  if (tag == fmt::kTagDeflated || tag == fmt::kTagProtection) return ReadError::Corrupt;
  if (length > inflation.budget) return ReadError::TooLarge;
  inflation.budget -= length;
  inflation.buffer.resize(length);
  const std::uint8_t* stream;
  const std::size_t streamBytes = r.remaining();
  r.readBytes(streamBytes, stream);
  switch (inflate(stream, streamBytes, inflation.buffer.data(), length)) {
    case InflateResult::Ok: break;
    case InflateResult::Truncated: return ReadError::Truncated;
    case InflateResult::Corrupt: return ReadError::Corrupt;
  }
  return readChunk(tag, ByteReader(inflation.buffer.data(), length), s, seen, inflation.version);
}

ReadError readChunks(const std::uint8_t* data, std::size_t size, std::uint16_t version, Skin& s) {
  ByteReader r(data, size);
  Seen seen;
  Inflation inflation;
  inflation.allowed = version >= fmt::kVersionDeflated;
  inflation.version = version;
  while (!r.atEnd()) {
    std::uint32_t tag, length;
    const std::uint8_t* payload;
    SKN_READ(r.readU32(tag));
    SKN_READ(r.readU32(length));
    SKN_READ(r.readBytes(length, payload));
    const ByteReader payloadReader(payload, length);
    const ReadError e = tag == fmt::kTagDeflated ? readDeflated(payloadReader, s, seen, inflation)
                                                 : readChunk(tag, payloadReader, s, seen, version);
    if (e != ReadError::None) return e;
  }
  for (bool g : seen.glyphs)
    if (!g) return ReadError::Corrupt;
  if (!seen.palette || !seen.metrics) return ReadError::Corrupt;
  return ReadError::None;
}

bool sameDigest(const std::uint8_t* a, const Sha256Digest& b) {
  std::uint8_t diff = 0;
  for (std::size_t i = 0; i < b.size(); ++i) diff |= a[i] ^ b[i];
  return diff == 0;
}

// `chunks` starts with a protection chunk: check the password, then decrypt
// the remaining chunks into `plain`.
ReadError unprotect(const std::uint8_t* chunks, std::size_t size, std::string_view password,
                    std::vector<std::uint8_t>& plain) {
  ByteReader r(chunks, size);
  std::uint32_t tag, length;
  SKN_READ(r.readU32(tag));
  SKN_READ(r.readU32(length));
  if (r.remaining() < length) return ReadError::Truncated;
  if (length != fmt::kProtectionPayloadSize) return ReadError::Corrupt;
  std::uint8_t method, zero;
  std::uint16_t reserved;
  std::uint32_t iterations;
  const std::uint8_t *salt, *stored;
  SKN_READ(r.readU8(method));
  SKN_READ(r.readU8(zero));
  SKN_READ(r.readU16(reserved));
  SKN_READ(r.readU32(iterations));
  SKN_READ(r.readBytes(fmt::kSaltSize, salt));
  SKN_READ(r.readBytes(fmt::kVerifierSize, stored));
  if (method != fmt::kProtectionSha256) return ReadError::UnsupportedVersion;
  if (zero != 0 || reserved != 0 || iterations == 0) return ReadError::Corrupt;
  if (iterations > fmt::kMaxKdfIterations) return ReadError::TooLarge;
  if (password.empty()) return ReadError::PasswordRequired;
  const protection::Key key = protection::deriveKey(salt, fmt::kSaltSize, password, iterations);
  if (!sameDigest(stored, protection::verifier(key))) return ReadError::WrongPassword;
  const std::uint8_t* rest;
  r.readBytes(r.remaining(), rest);
  plain.assign(rest, chunks + size);
  if (!protection::xorChunkPayloads(key, plain.data(), plain.size())) return ReadError::Truncated;
  return ReadError::None;
}

ReadError readHeader(const std::uint8_t* data, std::size_t size, std::uint16_t& version) {
  const std::size_t magicBytes = size < sizeof fmt::kMagic ? size : sizeof fmt::kMagic;
  if (std::memcmp(data, fmt::kMagic, magicBytes) != 0) return ReadError::BadMagic;
  if (size > fmt::kMaxFileSize) return ReadError::TooLarge;
  ByteReader r(data, size);
  std::uint16_t flags;
  std::uint32_t declaredSize;
  SKN_READ(r.skip(sizeof fmt::kMagic));
  SKN_READ(r.readU16(version));
  if (version < fmt::kVersion || version > fmt::kNewestVersion) return ReadError::UnsupportedVersion;
  SKN_READ(r.readU16(flags));
  SKN_READ(r.readU32(declaredSize));
  if (flags != 0 || declaredSize < fmt::kHeaderSize) return ReadError::Corrupt;
  if (declaredSize > fmt::kMaxFileSize) return ReadError::TooLarge;
  if (size < declaredSize) return ReadError::Truncated;
  if (size > declaredSize) return ReadError::Corrupt;
  return ReadError::None;
}

bool startsWithProtection(const std::uint8_t* chunks, std::size_t size) {
  std::uint32_t tag;
  ByteReader r(chunks, size);
  return r.readU32(tag) && tag == fmt::kTagProtection;
}

ReadError readSkinUnguarded(const void* data, std::size_t size, const char* password, Skin& out) {
  if (data == nullptr) return size == 0 ? ReadError::Truncated : ReadError::NullData;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::uint16_t version;
  if (ReadError e = readHeader(bytes, size, version); e != ReadError::None) return e;
  const std::uint8_t* chunks = bytes + fmt::kHeaderSize;
  std::size_t chunkBytes = size - fmt::kHeaderSize;
  std::vector<std::uint8_t> plain;
  if (startsWithProtection(chunks, chunkBytes)) {
    const std::string_view pw = password ? std::string_view(password) : std::string_view();
    if (ReadError e = unprotect(chunks, chunkBytes, pw, plain); e != ReadError::None) return e;
    chunks = plain.data();
    chunkBytes = plain.size();
  }
  Skin skin;
  if (ReadError e = readChunks(chunks, chunkBytes, version, skin); e != ReadError::None) return e;
  out = std::move(skin);
  return ReadError::None;
}

#undef SKN_READ

}  // namespace

ReadError readSkin(const void* data, std::size_t size, const char* password, Skin& out) {
#if defined(__cpp_exceptions)
  try {
    return readSkinUnguarded(data, size, password, out);
  } catch (const std::bad_alloc&) {
    return ReadError::OutOfMemory;
  }
#else
  return readSkinUnguarded(data, size, password, out);
#endif
}

const char* describe(ReadError error) {
  switch (error) {
    case ReadError::None: return "success";
    case ReadError::NullData: return "no data (null pointer or negative count)";
    case ReadError::Truncated: return "the skin data ends too early";
    case ReadError::BadMagic: return "not a skin file (no .SKN signature)";
    case ReadError::UnsupportedVersion: return "skin format version not supported";
    case ReadError::Corrupt: return "the skin data is inconsistent";
    case ReadError::TooLarge: return "the skin or one of its parts exceeds the size limits";
    case ReadError::PasswordRequired: return "the skin is protected and needs a password";
    case ReadError::WrongPassword: return "wrong password for this skin";
    case ReadError::OutOfMemory: return "out of memory";
  }
  return "unknown skin error";
}

}  // namespace skinkit
