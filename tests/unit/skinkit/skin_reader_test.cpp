#include "skinkit/skin_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "skinkit/skin_format.h"
#include "skinkit/skin_writer.h"
#include "skinc/zlib_deflate.h"

namespace {

using skinkit::ReadError;
using skinkit::readSkin;
using skinkit::Skin;
using skinkit::writeSkin;
using Bytes = std::vector<std::uint8_t>;
namespace fmt = skinkit::format;

Skin sampleSkin() {
  Skin s;
  s.name = "Sample \xE6\x9D\xBE";  // "Sample 松"
  for (std::size_t i = 0; i < skinkit::kPaintCount; ++i) s.palette[i] = static_cast<skinkit::Colour>(0x010203 * (i + 1));
  s.metrics.cornerRadius = 6;
  s.metrics.titleBold = 1;
  for (std::size_t g = 0; g < skinkit::kGlyphCount; ++g) {
    s.glyphs[g].width = static_cast<std::uint16_t>(3 + g);
    s.glyphs[g].height = 2;
    for (std::size_t i = 0; i < s.glyphs[g].width * 2u; ++i)
      s.glyphs[g].coverage.push_back(static_cast<std::uint8_t>(i * 40 + g));
  }
  s.captionTexture = {2, 2, {0xFF102030, 0x80404040, 0x00000000, 0x10080402}};
  return s;
}

// The sample with a texture and a glyph large enough to come out smaller
// compressed, as the carried skins' do.
Skin largeSampleSkin() {
  Skin s = sampleSkin();
  skinkit::Glyph& close = s.glyphs[0];
  close.width = close.height = 16;
  close.coverage.assign(16 * 16, 0);
  for (int i = 0; i < 16; ++i) close.coverage[i * 16 + i] = close.coverage[i * 16 + 15 - i] = 255;
  skinkit::Image& t = s.captionTexture;
  t.width = 64;
  t.height = 16;
  t.pixels.clear();
  for (std::uint32_t y = 0; y < 16; ++y)
    for (std::uint32_t x = 0; x < 64; ++x) {
      const std::uint32_t a = 0x20 + y * 4 + (x * 7 % 5);
      t.pixels.push_back(a << 24 | (a / 2) << 16 | (a / 3) << 8 | (a / 4));
    }
  return s;
}

// What readSkin must leave alone on failure.
Skin sentinelSkin() {
  Skin s;
  s.name = "untouched";
  s.palette.fill(0xABCDEF);
  return s;
}

struct Chunk {
  std::uint32_t tag;
  Bytes payload;
};

// A skin file taken apart, to damage one field and put it back together.
struct File {
  std::uint16_t version = fmt::kVersion;
  std::uint16_t flags = 0;
  std::int64_t declaredSize = -1;  // -1: the real size
  std::vector<Chunk> chunks;
  Bytes trailing;          // raw bytes after the chunks

  Chunk& find(std::uint32_t tag, int nth = 0) {
    for (Chunk& c : chunks)
      if (c.tag == tag && nth-- == 0) {
      return c;
    }
    throw std::logic_error("no such chunk");
  }
  void remove(std::uint32_t tag) {
    chunks.erase(std::find_if(chunks.begin(), chunks.end(), [&](const Chunk& c) { return c.tag == tag; }));
  }

  Bytes bytes() const {
    base::ByteWriter w;
    w.bytes(fmt::kMagic, 4);
    w.u16(version);
    w.u16(flags);
    w.u32(0);
    for (const Chunk& c : chunks) {
      w.u32(c.tag);
      w.u32(static_cast<std::uint32_t>(c.payload.size()));
      w.bytes(c.payload);
    }
    w.bytes(trailing);
    w.patchU32(8, declaredSize < 0 ? static_cast<std::uint32_t>(w.size()) : static_cast<std::uint32_t>(declaredSize));
    return w.take();
  }
};

File split(const Bytes& bytes) {
  File f;
  base::ByteReader r(bytes.data(), bytes.size());
  r.skip(sizeof fmt::kMagic);
  r.readU16(f.version);
  r.skip(fmt::kHeaderSize - sizeof fmt::kMagic - 2);
  while (!r.atEnd()) {
    Chunk c;
    std::uint32_t length;
    const std::uint8_t* p = nullptr;
    r.readU32(c.tag);
    r.readU32(length);
    r.readBytes(length, p);
    c.payload.assign(p, p + length);
    f.chunks.push_back(std::move(c));
  }
  return f;
}

Bytes payload(std::function<void(base::ByteWriter&)> fill) {
  base::ByteWriter w;
  fill(w);
  return w.take();
}

ReadError read(const Bytes& file, const char* password = "") {
  Skin out = sentinelSkin();
  const ReadError e = readSkin(file.data(), file.size(), password, out);
  if (e != ReadError::None) {
    EXPECT_EQ(out, sentinelSkin()) << "the output was changed by a failed read";
  }
  return e;
}

TEST(SkinReader, RoundTripsPlainAndProtected) {
  for (const Skin& sample : {sampleSkin(), largeSampleSkin()})
    for (const char* password : {"", "pine cone"})
      for (skinkit::DeflateFunction deflate : {skinkit::DeflateFunction{}, &skinc::zlibDeflate}) {
        const Bytes file = writeSkin(sample, password, deflate);
        Skin out;
        ASSERT_EQ(readSkin(file.data(), file.size(), password, out), ReadError::None) << password;
        EXPECT_EQ(out, sample);
      }
}

TEST(SkinReader, CompressesWhatGetsSmallerThenEncrypts) {
  const Bytes plain = writeSkin(largeSampleSkin());
  const Bytes compressed = writeSkin(largeSampleSkin(), "", skinc::zlibDeflate);
  EXPECT_EQ(split(plain).version, fmt::kVersion);
  const File f = split(compressed);
  EXPECT_EQ(f.version, fmt::kVersionDeflated);
  EXPECT_LT(compressed.size(), plain.size() * 2 / 3);
  // The texture and the large glyph compress; the metrics and the small glyphs would not.
  std::vector<std::uint32_t> plainTags, deflatedTags;
  for (const Chunk& c : f.chunks) {
    base::ByteReader r(c.payload.data(), c.payload.size());
    std::uint32_t inner = 0;
    if (c.tag == fmt::kTagDeflated && r.readU32(inner)) deflatedTags.push_back(inner);
    else plainTags.push_back(c.tag);
  }
  EXPECT_EQ(std::count(deflatedTags.begin(), deflatedTags.end(), fmt::kTagCaptionTexture), 1);
  EXPECT_EQ(std::count(deflatedTags.begin(), deflatedTags.end(), fmt::kTagGlyph), 1);
  EXPECT_EQ(std::count(plainTags.begin(), plainTags.end(), fmt::kTagGlyph), 3);
  EXPECT_EQ(std::count(plainTags.begin(), plainTags.end(), fmt::kTagMetrics), 1);
  // Protected, the same chunks with the same lengths follow the protection
  // chunk, their payloads encrypted: compression came first.
  const File locked = split(writeSkin(largeSampleSkin(), "pw", skinc::zlibDeflate));
  ASSERT_EQ(locked.chunks.size(), f.chunks.size() + 1);
  for (std::size_t i = 0; i < f.chunks.size(); ++i) {
    EXPECT_EQ(locked.chunks[i + 1].tag, f.chunks[i].tag);
    EXPECT_EQ(locked.chunks[i + 1].payload.size(), f.chunks[i].payload.size());
    EXPECT_NE(locked.chunks[i + 1].payload, f.chunks[i].payload);
  }
}

TEST(SkinReader, PasswordIsIgnoredForAPlainSkin) {
  const Bytes file = writeSkin(sampleSkin());
  Skin out;
  EXPECT_EQ(readSkin(file.data(), file.size(), "anything", out), ReadError::None);
  EXPECT_EQ(readSkin(file.data(), file.size(), nullptr, out), ReadError::None);
  EXPECT_EQ(out, sampleSkin());
}

TEST(SkinReader, ProtectedSkinNeedsTheRightPassword) {
  const Bytes file = writeSkin(sampleSkin(), "pine cone");
  EXPECT_EQ(read(file, ""), ReadError::PasswordRequired);
  EXPECT_EQ(read(file, nullptr), ReadError::PasswordRequired);
  EXPECT_EQ(read(file, "pine cones"), ReadError::WrongPassword);
  EXPECT_EQ(read(file, "Pine cone"), ReadError::WrongPassword);
  // The payloads really are encrypted: the name does not appear in clear.
  const std::string name = sampleSkin().name;
  EXPECT_EQ(std::search(file.begin(), file.end(), name.begin(), name.end()), file.end());
}

TEST(SkinReader, EveryTruncationIsRefused) {
  for (const char* password : {"", "pw"})
    for (skinkit::DeflateFunction deflate : {skinkit::DeflateFunction{}, &skinc::zlibDeflate}) {
      const Bytes file = writeSkin(deflate ? largeSampleSkin() : sampleSkin(), password, deflate);
      for (std::size_t n = 0; n < file.size(); ++n)
        ASSERT_EQ(read(Bytes(file.begin(), file.begin() + n), password), ReadError::Truncated) << "cut at " << n;
    }
}

TEST(SkinReader, NullData) {
  Skin out = sentinelSkin();
  EXPECT_EQ(readSkin(nullptr, 100, "", out), ReadError::NullData);
  EXPECT_EQ(readSkin(nullptr, 0, "", out), ReadError::Truncated);
  EXPECT_EQ(out, sentinelSkin());
}

TEST(SkinReader, UnknownChunksAreSkippedAnywhere) {
  File f = split(writeSkin(sampleSkin()));
  const std::uint32_t unknown = fmt::tag('Z', 'Z', 'Z', '1');
  f.chunks.insert(f.chunks.begin(), {unknown, {}});
  f.chunks.insert(f.chunks.begin() + 3, {unknown, Bytes(300, 0xEE)});
  f.chunks.push_back({fmt::tag('l', 'o', 'g', 'o'), Bytes(17, 1)});
  const Bytes file = f.bytes();
  Skin out;
  ASSERT_EQ(readSkin(file.data(), file.size(), "", out), ReadError::None);
  EXPECT_EQ(out, sampleSkin());
}

TEST(SkinReader, NewerFieldsAndGlyphsAreAccepted) {
  File f = split(writeSkin(sampleSkin()));
  // A palette and metrics with entries a later version appended, and a glyph id this reader does not know.
  Bytes& palette = f.find(fmt::kTagPalette).payload;
  palette[0] = static_cast<std::uint8_t>(skinkit::kPaintCount + 2);
  palette.insert(palette.end(), {0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0});
  Bytes& metrics = f.find(fmt::kTagMetrics).payload;
  metrics[0] = static_cast<std::uint8_t>(fmt::kMetricsFieldCount + 3);
  metrics.insert(metrics.end(), {9, 9, 9});
  f.chunks.push_back({fmt::kTagGlyph, payload([](auto& w) { w.u8(200); w.u8(0); w.u16(1); w.u16(1); w.u8(7); })});
  const Bytes file = f.bytes();
  Skin out;
  ASSERT_EQ(readSkin(file.data(), file.size(), "", out), ReadError::None);
  EXPECT_EQ(out, sampleSkin());
}

struct Damage {
  const char* what;
  std::function<void(File&)> apply;
  ReadError expected;
};

void setU16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

Bytes glyphPayload(std::uint8_t id, std::uint16_t w, std::uint16_t h, std::size_t coverageBytes) {
  return payload([&](auto& out) {
    out.u8(id);
    out.u8(0);
    out.u16(w);
    out.u16(h);
    out.bytes(Bytes(coverageBytes, 0x80));
  });
}

Bytes texturePayload(std::uint16_t w, std::uint16_t h, std::uint8_t format, std::size_t pixels, std::uint32_t pixel) {
  return payload([&](auto& out) {
    out.u16(w);
    out.u16(h);
    out.u8(format);
    out.u8(0);
    out.u16(0);
    for (std::size_t i = 0; i < pixels; ++i) out.u32(pixel);
  });
}

Chunk protectionChunk(std::uint8_t method, std::uint32_t iterations, std::size_t size = fmt::kProtectionPayloadSize) {
  Bytes p = payload([&](auto& w) {
    w.u8(method);
    w.u8(0);
    w.u16(0);
    w.u32(iterations);
  });
  p.resize(size, 0x5A);
  return {fmt::kTagProtection, p};
}

TEST(SkinReader, DamagedFiles) {
  const std::uint32_t kGlyphClose = 0;
  const Damage cases[] = {
      // Header
      {"version 0", [](File& f) { f.version = 0; }, ReadError::UnsupportedVersion},
      {"version 5", [](File& f) { f.version = fmt::kNewestVersion + 1; }, ReadError::UnsupportedVersion},
      {"reserved flags set", [](File& f) { f.flags = 1; }, ReadError::Corrupt},
      {"bytes after the declared end",
       [](File& f) {
         f.declaredSize = static_cast<std::int64_t>(f.bytes().size());
         f.trailing = {0};
       },
       ReadError::Corrupt},
      {"declared size below the header", [](File& f) { f.declaredSize = 11; }, ReadError::Corrupt},
      {"declared size above the limit", [](File& f) { f.declaredSize = fmt::kMaxFileSize + 1; }, ReadError::TooLarge},
      {"declared size 0xFFFFFFFF", [](File& f) { f.declaredSize = 0xFFFFFFFF; }, ReadError::TooLarge},
      // Chunk framing
      {"a chunk header cut short", [](File& f) { f.trailing = {'N', 'A', 'M', 'E', 1}; }, ReadError::Truncated},
      {"chunk length 0xFFFFFFFF",
       [](File& f) { f.trailing = {'Z', 'Z', 'Z', 'Z', 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}; }, ReadError::Truncated},
      {"chunk length that wraps a 32-bit position",
       [](File& f) { f.trailing = {'Z', 'Z', 'Z', 'Z', 0xF8, 0xFF, 0xFF, 0xFF}; }, ReadError::Truncated},
      // Required chunks, duplicates
      {"no palette", [](File& f) { f.remove(fmt::kTagPalette); }, ReadError::Corrupt},
      {"no metrics", [](File& f) { f.remove(fmt::kTagMetrics); }, ReadError::Corrupt},
      {"a glyph missing", [](File& f) { f.remove(fmt::kTagGlyph); }, ReadError::Corrupt},
      {"two palettes", [](File& f) { f.chunks.push_back(f.find(fmt::kTagPalette)); }, ReadError::Corrupt},
      {"two metrics", [](File& f) { f.chunks.push_back(f.find(fmt::kTagMetrics)); }, ReadError::Corrupt},
      {"two names", [](File& f) { f.chunks.push_back(f.find(fmt::kTagName)); }, ReadError::Corrupt},
      {"two textures", [](File& f) { f.chunks.push_back(f.find(fmt::kTagCaptionTexture)); }, ReadError::Corrupt},
      {"the same glyph twice", [](File& f) { f.chunks.push_back(f.find(fmt::kTagGlyph, 2)); }, ReadError::Corrupt},
      // Name
      {"name over the limit", [](File& f) { f.find(fmt::kTagName).payload = Bytes(256, 'a'); }, ReadError::TooLarge},
      {"name not UTF-8", [](File& f) { f.find(fmt::kTagName).payload = {'a', 0xC3, 'b'}; }, ReadError::Corrupt},
      {"name with an encoded surrogate", [](File& f) { f.find(fmt::kTagName).payload = {0xED, 0xA0, 0x80}; },
       ReadError::Corrupt},
      {"name with a NUL", [](File& f) { f.find(fmt::kTagName).payload = {'a', 0, 'b'}; }, ReadError::Corrupt},
      // Palette
      {"palette with fewer entries than paints",
       [](File& f) { f.find(fmt::kTagPalette).payload[0] -= 1; }, ReadError::Corrupt},
      {"palette count above its entries",
       [](File& f) { setU16(f.find(fmt::kTagPalette).payload, 0, 0xFFFF); }, ReadError::Truncated},
      {"palette with a stray byte", [](File& f) { f.find(fmt::kTagPalette).payload.push_back(0); },
       ReadError::Corrupt},
      {"palette cut inside a colour", [](File& f) { f.find(fmt::kTagPalette).payload.pop_back(); },
       ReadError::Truncated},
      {"palette colour with alpha bits", [](File& f) { f.find(fmt::kTagPalette).payload[5] = 1; },
       ReadError::Corrupt},
      {"empty palette chunk", [](File& f) { f.find(fmt::kTagPalette).payload.clear(); }, ReadError::Truncated},
      // Metrics: payload is count, border, caption, button w, button h, spacing, icon, radius, bold
      {"metrics count below 8", [](File& f) { f.find(fmt::kTagMetrics).payload[0] = 7; }, ReadError::Corrupt},
      {"metrics cut short", [](File& f) { f.find(fmt::kTagMetrics).payload.pop_back(); }, ReadError::Truncated},
      {"metrics with a stray byte", [](File& f) { f.find(fmt::kTagMetrics).payload.push_back(0); },
       ReadError::Corrupt},
      {"caption no taller than the border",
       [](File& f) {
         auto& m = f.find(fmt::kTagMetrics).payload;
         m[1] = m[2] = 10;  // border, caption
         m[4] = m[6] = 8;   // button height, icon
       },
       ReadError::Corrupt},
      {"border over the limit",
       [](File& f) { auto& m = f.find(fmt::kTagMetrics).payload; m[1] = 33; m[2] = 90; }, ReadError::Corrupt},
      {"button taller than the caption", [](File& f) { f.find(fmt::kTagMetrics).payload[4] = 31; },
       ReadError::Corrupt},
      {"button narrower than 8", [](File& f) { f.find(fmt::kTagMetrics).payload[3] = 7; }, ReadError::Corrupt},
      {"title_bold 2", [](File& f) { f.find(fmt::kTagMetrics).payload[8] = 2; }, ReadError::Corrupt},
      // Glyphs
      {"glyph width 0", [&](File& f) { f.find(fmt::kTagGlyph).payload = glyphPayload(kGlyphClose, 0, 4, 0); },
       ReadError::Corrupt},
      {"glyph over the side limit",
       [&](File& f) { f.find(fmt::kTagGlyph).payload = glyphPayload(kGlyphClose, 65, 1, 65); }, ReadError::TooLarge},
      {"glyph 65535 x 65535 without its data",
       [&](File& f) { f.find(fmt::kTagGlyph).payload = glyphPayload(kGlyphClose, 0xFFFF, 0xFFFF, 0); },
       ReadError::TooLarge},
      {"glyph coverage short",
       [&](File& f) { f.find(fmt::kTagGlyph).payload = glyphPayload(kGlyphClose, 4, 4, 15); }, ReadError::Truncated},
      {"glyph coverage long",
       [&](File& f) { f.find(fmt::kTagGlyph).payload = glyphPayload(kGlyphClose, 4, 4, 17); }, ReadError::Corrupt},
      {"glyph reserved byte set", [](File& f) { f.find(fmt::kTagGlyph).payload[1] = 1; }, ReadError::Corrupt},
      {"glyph header cut", [](File& f) { f.find(fmt::kTagGlyph).payload.resize(5); }, ReadError::Truncated},
      // Caption texture
      {"texture 65535 x 65535 without its data",
       [](File& f) { f.find(fmt::kTagCaptionTexture).payload = texturePayload(0xFFFF, 0xFFFF, 1, 0, 0); },
       ReadError::TooLarge},
      {"texture within the sides but over the pixel limit",
       [](File& f) { f.find(fmt::kTagCaptionTexture).payload = texturePayload(1024, 256, 1, 0, 0); },
       ReadError::TooLarge},
      {"texture height 0", [](File& f) { f.find(fmt::kTagCaptionTexture).payload = texturePayload(4, 0, 1, 0, 0); },
       ReadError::Corrupt},
      {"texture pixel format unknown",
       [](File& f) { f.find(fmt::kTagCaptionTexture).payload = texturePayload(1, 1, 2, 1, 0); }, ReadError::Corrupt},
      {"texture pixel not premultiplied",
       [](File& f) { f.find(fmt::kTagCaptionTexture).payload = texturePayload(1, 1, 1, 1, 0x10200000); },
       ReadError::Corrupt},
      {"texture pixels short",
       [](File& f) { f.find(fmt::kTagCaptionTexture).payload = texturePayload(2, 2, 1, 3, 0); }, ReadError::Truncated},
      {"texture pixels long",
       [](File& f) { f.find(fmt::kTagCaptionTexture).payload = texturePayload(2, 2, 1, 5, 0); }, ReadError::Corrupt},
      // Protection chunk
      {"protection not first", [](File& f) { f.chunks.push_back(protectionChunk(1, 10)); }, ReadError::Corrupt},
      {"protection payload of the wrong size",
       [](File& f) { f.chunks.insert(f.chunks.begin(), protectionChunk(1, 10, 40)); }, ReadError::Corrupt},
      {"protection method unknown",
       [](File& f) { f.chunks.insert(f.chunks.begin(), protectionChunk(9, 10)); }, ReadError::UnsupportedVersion},
      {"protection with 0 iterations",
       [](File& f) { f.chunks.insert(f.chunks.begin(), protectionChunk(1, 0)); }, ReadError::Corrupt},
      {"protection with absurd iterations",
       [](File& f) { f.chunks.insert(f.chunks.begin(), protectionChunk(1, 0xFFFFFFFF)); }, ReadError::TooLarge},
  };
  const Bytes good = writeSkin(sampleSkin());
  for (const Damage& d : cases) {
    File f = split(good);
    d.apply(f);
    EXPECT_EQ(read(f.bytes(), "password"), d.expected) << d.what;
  }
}

// The sample with every look part set: ramps on all surfaces, a glow, an
// emboss and a frame texture.
Skin lookSkin() {
  Skin s = sampleSkin();
  for (std::size_t i = 0; i < skinkit::kSurfaceCount; ++i) {
    skinkit::Gradient& g = s.look.overlays[i];
    g.direction = i % 2 ? skinkit::GradientDirection::Horizontal : skinkit::GradientDirection::Vertical;
    g.stops = {{0, 0x80FFFFFFu}, {static_cast<std::uint8_t>(40 + i), 0x20000000u}, {255, 0xFF102030u}};
  }
  s.look.captionText = {skinkit::TextEffectKind::Glow, -1, 2, 0x112233, 0x445566};
  s.look.glyphEmboss = {0, 1, 0x4DFFFFFFu};
  s.look.frameTexture = {2, 1, {0xFF203040u, 0x10080808u}};
  return s;
}

TEST(SkinLook, RoundTripsAsVersionThreePlainCompressedAndProtected) {
  const Skin skin = lookSkin();
  for (auto deflate : {skinkit::DeflateFunction(nullptr), skinkit::DeflateFunction(skinc::zlibDeflate)})
    for (const char* password : {"", "pine cone"}) {
      const Bytes file = writeSkin(skin, password, deflate);
      EXPECT_EQ(file[4], fmt::kVersionLook);
      Skin back;
      ASSERT_EQ(readSkin(file.data(), file.size(), password, back), ReadError::None);
      EXPECT_EQ(back, skin);
    }
  // A flat skin keeps the older versions, which older readers take.
  EXPECT_EQ(writeSkin(sampleSkin())[4], fmt::kVersion);
}

TEST(SkinLook, DamagedLookChunks) {
  // Offsets in the LOOK payload: u8 count, then per surface u8 direction,
  // u8 stops, stops x 5 bytes; the sample's ramps have three stops each.
  constexpr std::size_t kRamp = 2 + 3 * 5;
  constexpr std::size_t kText = 1 + skinkit::kSurfaceCount * kRamp;
  constexpr std::size_t kEmboss = kText + 12;
  struct Damage {
    const char* what;
    std::function<void(File&)> apply;
    ReadError expected;
  };
  auto look = [](File& f) -> Bytes& { return f.find(fmt::kTagLook).payload; };
  const std::vector<Damage> cases = {
      {"look chunk in a version-2 file", [](File& f) { f.version = fmt::kVersionDeflated; }, ReadError::Corrupt},
      {"frame texture in a version-1 file",
       [](File& f) {
         f.version = fmt::kVersion;
         f.remove(fmt::kTagLook);
       },
       ReadError::Corrupt},
      {"two look chunks", [](File& f) { f.chunks.push_back(f.find(fmt::kTagLook)); }, ReadError::Corrupt},
      {"two frame textures", [](File& f) { f.chunks.push_back(f.find(fmt::kTagFrameTexture)); }, ReadError::Corrupt},
      {"fewer surfaces than known", [&](File& f) { look(f)[0] = skinkit::kSurfaceCount - 1; }, ReadError::Corrupt},
      {"more surfaces than given: the text effect read as a ramp",
       [&](File& f) { look(f)[0] = skinkit::kSurfaceCount + 1; }, ReadError::Corrupt},
      {"direction 2", [&](File& f) { look(f)[1] = 2; }, ReadError::Corrupt},
      {"a single stop", [&](File& f) { look(f)[2] = 1; }, ReadError::Corrupt},
      {"nine stops", [&](File& f) { look(f)[2] = 9; }, ReadError::Corrupt},
      {"first stop not at 0", [&](File& f) { look(f)[3] = 1; }, ReadError::Corrupt},
      {"last stop not at 255", [&](File& f) { look(f)[3 + 10] = 254; }, ReadError::Corrupt},
      {"stops falling", [&](File& f) { look(f)[3 + 5] = 200, look(f)[3 + 10] = 100; }, ReadError::Corrupt},
      {"text effect kind 3", [&](File& f) { look(f)[kText] = 3; }, ReadError::Corrupt},
      {"text offset 5", [&](File& f) { look(f)[kText + 1] = 5; }, ReadError::Corrupt},
      {"text offset -5", [&](File& f) { look(f)[kText + 2] = 0xFB; }, ReadError::Corrupt},
      {"text reserved byte", [&](File& f) { look(f)[kText + 3] = 1; }, ReadError::Corrupt},
      {"text colour with alpha bits", [&](File& f) { look(f)[kText + 7] = 1; }, ReadError::Corrupt},
      {"emboss offset 5", [&](File& f) { look(f)[kEmboss] = 5; }, ReadError::Corrupt},
      {"emboss reserved byte", [&](File& f) { look(f)[kEmboss + 2] = 1; }, ReadError::Corrupt},
      {"look cut inside the emboss", [&](File& f) { look(f).pop_back(); }, ReadError::Truncated},
      {"look with a stray byte", [&](File& f) { look(f).push_back(0); }, ReadError::Corrupt},
      {"empty look", [&](File& f) { look(f).clear(); }, ReadError::Truncated},
      {"frame texture not premultiplied",
       [](File& f) { f.find(fmt::kTagFrameTexture).payload = texturePayload(1, 1, 1, 1, 0x10200000); },
       ReadError::Corrupt},
      {"frame texture 65535 x 65535 without its data",
       [](File& f) { f.find(fmt::kTagFrameTexture).payload = texturePayload(65535, 65535, 1, 0, 0); },
       ReadError::TooLarge},
      {"frame texture pixels short",
       [](File& f) { f.find(fmt::kTagFrameTexture).payload = texturePayload(2, 2, 1, 3, 0); }, ReadError::Truncated},
  };
  const Bytes good = writeSkin(lookSkin());
  ASSERT_EQ(split(good).find(fmt::kTagLook).payload.size(), kEmboss + 8);
  for (const Damage& d : cases) {
    File f = split(good);
    d.apply(f);
    EXPECT_EQ(read(f.bytes()), d.expected) << d.what;
  }
}

// A DEFL chunk holding `tag` with `payload`: its declared length shifted by
// `lengthDelta`, its stream changed by `damage`.
Chunk deflated(std::uint32_t tag, const Bytes& payload, std::int64_t lengthDelta = 0,
               std::function<void(Bytes&)> damage = nullptr) {
  Bytes stream;
  EXPECT_TRUE(skinc::zlibDeflate(payload.data(), payload.size(), stream));
  if (damage) damage(stream);
  return {fmt::kTagDeflated, ::payload([&](auto& w) {
            w.u32(tag);
            w.u32(static_cast<std::uint32_t>(static_cast<std::int64_t>(payload.size()) + lengthDelta));
            w.bytes(stream);
          })};
}

// The chunk in `f` that holds `tag` compressed.
Chunk& deflatedHolding(File& f, std::uint32_t tag) {
  for (Chunk& c : f.chunks)
    if (c.tag == fmt::kTagDeflated && c.payload.size() >= 4 && c.payload[0] == (tag & 0xFF) &&
        c.payload[1] == ((tag >> 8) & 0xFF) && c.payload[2] == ((tag >> 16) & 0xFF) && c.payload[3] == tag >> 24)
      return c;
  throw std::logic_error("no such compressed chunk");
}

TEST(SkinReader, DamagedCompressedChunks) {
  const Bytes plainFile = writeSkin(largeSampleSkin());
  const Bytes texture = split(plainFile).find(fmt::kTagCaptionTexture).payload;
  const Bytes palette = split(plainFile).find(fmt::kTagPalette).payload;
  auto replaceTexture = [](File& f, Chunk c) { deflatedHolding(f, fmt::kTagCaptionTexture) = std::move(c); };
  // A fixed-code block whose first symbol copies from distance 1.
  const Bytes referenceBeforeStart = {0x03, 0x02, 0x00};
  const Damage cases[] = {
      {"declared length one more than the stream makes",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagCaptionTexture, texture, +1)); }, ReadError::Corrupt},
      {"declared length one less than the stream makes",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagCaptionTexture, texture, -1)); }, ReadError::Corrupt},
      {"stream cut short",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagCaptionTexture, texture, 0, [](Bytes& s) { s.pop_back(); })); },
       ReadError::Truncated},
      {"a byte after the stream",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagCaptionTexture, texture, 0, [](Bytes& s) { s.push_back(0); })); },
       ReadError::Corrupt},
      {"a stream that refers back before its start",
       [&](File& f) {
         replaceTexture(f, deflated(fmt::kTagCaptionTexture, Bytes(3, 0), 0, [&](Bytes& s) { s = referenceBeforeStart; }));
       },
       ReadError::Corrupt},
      {"reserved block type",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagCaptionTexture, texture, 0, [](Bytes& s) { s[0] |= 6; })); },
       ReadError::Corrupt},
      {"declared length 0xFFFFFFFF",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagCaptionTexture, texture, 0xFFFFFFFFll - texture.size())); },
       ReadError::TooLarge},
      {"declared lengths over the limit together",
       [&](File& f) {
         const std::int64_t rest = static_cast<std::int64_t>(fmt::kMaxInflatedBytes - texture.size() + 1);
         f.chunks.push_back(deflated(fmt::tag('Z', 'Z', 'Z', '1'), {1, 2, 3}, rest - 3));
       },
       ReadError::TooLarge},
      {"header cut", [&](File& f) { deflatedHolding(f, fmt::kTagCaptionTexture).payload.resize(7); },
       ReadError::Truncated},
      {"holding a compressed chunk",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagDeflated, deflated(fmt::kTagCaptionTexture, texture).payload)); },
       ReadError::Corrupt},
      {"holding the protection chunk",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagProtection, protectionChunk(1, 10).payload)); },
       ReadError::Corrupt},
      {"a compressed palette next to the plain one",
       [&](File& f) { f.chunks.push_back(deflated(fmt::kTagPalette, palette)); }, ReadError::Corrupt},
      {"a texture that is not premultiplied",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagCaptionTexture, texturePayload(1, 1, 1, 1, 0x10200000))); },
       ReadError::Corrupt},
      {"a texture whose pixels end early",
       [&](File& f) { replaceTexture(f, deflated(fmt::kTagCaptionTexture, texturePayload(2, 2, 1, 3, 0))); },
       ReadError::Truncated},
      {"compressed chunks in a version 1 file", [](File& f) { f.version = fmt::kVersion; }, ReadError::Corrupt},
      {"an unknown compressed chunk is checked and skipped",
       [&](File& f) { f.chunks.push_back(deflated(fmt::tag('l', 'o', 'g', 'o'), Bytes(5000, 7))); }, ReadError::None},
      {"an unknown compressed chunk at the limit together",
       [&](File& f) {
         std::size_t used = 0;
         for (const Chunk& c : f.chunks)
           if (c.tag == fmt::kTagDeflated) used += c.payload[4] | c.payload[5] << 8 | c.payload[6] << 16;
         f.chunks.push_back(deflated(fmt::tag('l', 'o', 'g', 'o'), Bytes(fmt::kMaxInflatedBytes - used, 0)));
       },
       ReadError::None},
  };
  const Bytes good = writeSkin(largeSampleSkin(), "", skinc::zlibDeflate);
  for (const Damage& d : cases) {
    File f = split(good);
    d.apply(f);
    EXPECT_EQ(read(f.bytes()), d.expected) << d.what;
  }
}

// The sample with a few nine-slice images, one of them with every pixel of
// its own so that compression has work to do.
Skin sliceSkin() {
  Skin s = sampleSkin();
  auto& slices = s.look.slices;
  slices[static_cast<std::size_t>(skinkit::SlicePart::CaptionActive)] = {{3, 2, {0xFF102030u, 0, 0x80402010u,
                                                                                 0x01010101u, 0xFFFFFFFFu, 0x40404040u}},
                                                                        1, 0, 1, 2};
  skinkit::SliceImage& frame = slices[static_cast<std::size_t>(skinkit::SlicePart::FrameInactive)];
  frame = {{32, 16, {}}, 8, 4, 8, 4};
  for (std::uint32_t i = 0; i < 32 * 16; ++i) frame.image.pixels.push_back(0xFF000000u | (i / 32) << 8 | i % 7);
  slices[static_cast<std::size_t>(skinkit::SlicePart::PushButtonDisabled)] = {{1, 1, {0x80808080u}}, 0, 0, 0, 0};
  return s;
}

Bytes slicePayload(std::uint8_t part, std::array<std::uint8_t, 4> insets, std::uint16_t w, std::uint16_t h,
                   std::size_t pixels, std::uint32_t pixel = 0xFF000000u, std::uint8_t format = 1) {
  return payload([&](auto& out) {
    out.u8(part);
    out.u8(format);
    for (std::uint8_t v : insets) out.u8(v);
    out.u16(w);
    out.u16(h);
    for (std::size_t i = 0; i < pixels; ++i) out.u32(pixel);
  });
}

TEST(SkinSlices, RoundTripAsVersionFourInAnyChunkOrder) {
  for (auto deflate : {skinkit::DeflateFunction(nullptr), skinkit::DeflateFunction(skinc::zlibDeflate)})
    for (const char* password : {"", "pine cone"}) {
      const Bytes file = writeSkin(sliceSkin(), password, deflate);
      EXPECT_EQ(file[4], fmt::kVersionSlices);
      Skin back;
      ASSERT_EQ(readSkin(file.data(), file.size(), password, back), ReadError::None);
      EXPECT_EQ(back, sliceSkin());
    }
  // Images and a look together, the images before the look chunk.
  Skin both = lookSkin();
  both.look.slices = sliceSkin().look.slices;
  File f = split(writeSkin(both));
  ASSERT_EQ(f.chunks.back().tag, fmt::kTagSlice);
  std::rotate(f.chunks.begin() + 1, f.chunks.end() - 3, f.chunks.end());
  Skin back;
  const Bytes reordered = f.bytes();
  ASSERT_EQ(readSkin(reordered.data(), reordered.size(), "", back), ReadError::None);
  EXPECT_EQ(back, both);
  // Images alone need no look chunk.
  const File alone = split(writeSkin(sliceSkin()));
  EXPECT_EQ(std::count_if(alone.chunks.begin(), alone.chunks.end(), [](const Chunk& c) { return c.tag == fmt::kTagLook; }), 0);
  // The writer stores what compresses compressed: the large image does.
  File compressed = split(writeSkin(sliceSkin(), "", skinc::zlibDeflate));
  EXPECT_NO_THROW(deflatedHolding(compressed, fmt::kTagSlice));
}

TEST(SkinSlices, DamagedSliceChunks) {
  const std::uint8_t kCaption = static_cast<std::uint8_t>(skinkit::SlicePart::CaptionActive);
  auto slice = [](File& f) -> Bytes& { return f.find(fmt::kTagSlice).payload; };
  auto replace = [](Bytes p) { return [p](File& f) { f.find(fmt::kTagSlice).payload = p; }; };
  const Damage cases[] = {
      {"an image in a version-3 file", [](File& f) { f.version = fmt::kVersionLook; }, ReadError::Corrupt},
      {"an image in a version-2 file", [](File& f) { f.version = fmt::kVersionDeflated; }, ReadError::Corrupt},
      {"header cut", [&](File& f) { slice(f).resize(9); }, ReadError::Truncated},
      {"pixels short", [&](File& f) { slice(f).pop_back(); }, ReadError::Truncated},
      {"a stray byte", [&](File& f) { slice(f).push_back(0); }, ReadError::Corrupt},
      {"the same part twice", [](File& f) { f.chunks.push_back(f.find(fmt::kTagSlice)); }, ReadError::Corrupt},
      {"the same part under another chunk's id",
       [&](File& f) { f.find(fmt::kTagSlice, 1).payload[0] = kCaption; }, ReadError::Corrupt},
      {"an unknown part is checked and skipped",
       [](File& f) { f.chunks.push_back({fmt::kTagSlice, slicePayload(200, {0, 0, 0, 0}, 2, 2, 4)}); },
       ReadError::None},
      {"an unknown part not premultiplied",
       [](File& f) { f.chunks.push_back({fmt::kTagSlice, slicePayload(200, {0, 0, 0, 0}, 1, 1, 1, 0x10200000)}); },
       ReadError::Corrupt},
      {"insets wider than the image", replace(slicePayload(kCaption, {2, 0, 2, 0}, 3, 1, 3)), ReadError::Corrupt},
      {"insets taller than the image", replace(slicePayload(kCaption, {0, 1, 0, 1}, 1, 1, 1)), ReadError::Corrupt},
      {"insets filling the image", replace(slicePayload(kCaption, {1, 2, 2, 1}, 3, 3, 9)), ReadError::None},
      {"width 0", replace(slicePayload(kCaption, {0, 0, 0, 0}, 0, 4, 0)), ReadError::Corrupt},
      {"height 0", replace(slicePayload(kCaption, {0, 0, 0, 0}, 4, 0, 0)), ReadError::Corrupt},
      {"width 257 without its data", replace(slicePayload(kCaption, {0, 0, 0, 0}, 257, 1, 0)), ReadError::TooLarge},
      {"65535 x 65535 without its data", replace(slicePayload(kCaption, {0, 0, 0, 0}, 0xFFFF, 0xFFFF, 0)),
       ReadError::TooLarge},
      {"256 x 256", replace(slicePayload(kCaption, {0, 0, 0, 0}, 256, 256, 65536)), ReadError::None},
      {"pixel format 2", replace(slicePayload(kCaption, {0, 0, 0, 0}, 1, 1, 1, 0xFF000000u, 2)), ReadError::Corrupt},
      {"a pixel not premultiplied", replace(slicePayload(kCaption, {0, 0, 0, 0}, 1, 1, 1, 0x7F800000u)),
       ReadError::Corrupt},
  };
  const Bytes good = writeSkin(sliceSkin());
  for (const Damage& d : cases) {
    File f = split(good);
    d.apply(f);
    EXPECT_EQ(read(f.bytes()), d.expected) << d.what;
  }
  File skipped = split(good);
  skipped.chunks.push_back({fmt::kTagSlice, slicePayload(11, {0, 0, 0, 0}, 2, 2, 4)});
  Skin back;
  const Bytes file = skipped.bytes();
  ASSERT_EQ(readSkin(file.data(), file.size(), "", back), ReadError::None);
  EXPECT_EQ(back, sliceSkin()) << "a part of a newer version leaves the skin as it was";
}

TEST(SkinSlices, DamagedCompressedImages) {
  const Bytes image = split(writeSkin(sliceSkin())).find(fmt::kTagSlice, 1).payload;  // the large one
  auto replaceImage = [](File& f, Chunk c) { deflatedHolding(f, fmt::kTagSlice) = std::move(c); };
  const Damage cases[] = {
      {"stream cut short",
       [&](File& f) { replaceImage(f, deflated(fmt::kTagSlice, image, 0, [](Bytes& s) { s.resize(s.size() / 2); })); },
       ReadError::Truncated},
      {"declared length one more", [&](File& f) { replaceImage(f, deflated(fmt::kTagSlice, image, +1)); },
       ReadError::Corrupt},
      {"a byte after the stream",
       [&](File& f) { replaceImage(f, deflated(fmt::kTagSlice, image, 0, [](Bytes& s) { s.push_back(0); })); },
       ReadError::Corrupt},
      {"declared length over the budget",
       [&](File& f) { replaceImage(f, deflated(fmt::kTagSlice, image, fmt::kMaxInflatedBytes)); },
       ReadError::TooLarge},
      {"inflating to an image with a pixel not premultiplied",
       [&](File& f) {
         Bytes bad = image;
         bad[bad.size() - 2] = 0xFF;  // red over alpha in the last pixel
         bad[bad.size() - 1] = 0x01;
         replaceImage(f, deflated(fmt::kTagSlice, bad));
       },
       ReadError::Corrupt},
  };
  const Bytes good = writeSkin(sliceSkin(), "", skinc::zlibDeflate);
  for (const Damage& d : cases) {
    File f = split(good);
    d.apply(f);
    EXPECT_EQ(read(f.bytes()), d.expected) << d.what;
  }
}

TEST(SkinReader, ForeignAndOversizedData) {
  const Bytes good = writeSkin(sampleSkin());
  Bytes wrongMagic = good;
  wrongMagic[0] = 'X';
  EXPECT_EQ(read(wrongMagic), ReadError::BadMagic);
  EXPECT_EQ(read({'M', 'Z'}), ReadError::BadMagic);
  EXPECT_EQ(read({'.', 'S', 'K'}), ReadError::Truncated);

  Bytes huge = good;
  huge.resize(fmt::kMaxFileSize + 1);
  EXPECT_EQ(read(huge), ReadError::TooLarge);
}

TEST(SkinReader, ProtectedFileDamagedBehindTheProtection) {
  File f = split(writeSkin(sampleSkin(), "pw"));
  f.chunks.insert(f.chunks.begin() + 1, f.chunks[1]);  // a duplicated (encrypted) name chunk
  EXPECT_EQ(read(f.bytes(), "pw"), ReadError::Corrupt);

  // A compressed chunk's declared length, one bit flipped under the encryption.
  File compressed = split(writeSkin(largeSampleSkin(), "pw", skinc::zlibDeflate));
  for (Chunk& c : compressed.chunks)
    if (c.tag == fmt::kTagDeflated) c.payload[4] ^= 1;
  EXPECT_EQ(read(compressed.bytes(), "pw"), ReadError::Corrupt);
}

TEST(SkinReader, EveryErrorHasADescription) {
  for (std::uint32_t code = 0; code <= 9; ++code) {
    const std::string text = skinkit::describe(static_cast<ReadError>(code));
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, "unknown skin error") << code;
  }
}

}  // namespace
