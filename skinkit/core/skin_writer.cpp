#include "skinkit/skin_writer.h"

#include "base/byte_writer.h"
#include "skinkit/skin_format.h"
#include "skinkit/skin_protection.h"

namespace skinkit {
namespace {

namespace fmt = format;

// Writes each chunk, compressed where that makes it smaller.
class ChunkWriter {
 public:
  explicit ChunkWriter(DeflateFunction deflate) : deflate_(deflate) {}

  void chunk(std::uint32_t tag, const base::ByteWriter& payload) {
    const std::vector<std::uint8_t>& plain = payload.data();
    std::vector<std::uint8_t> stream;
    if (deflate_ != nullptr && deflate_(plain.data(), plain.size(), stream) &&
        fmt::kDeflatedHeaderSize + stream.size() < plain.size()) {
      out_.u32(fmt::kTagDeflated);
      out_.u32(static_cast<std::uint32_t>(fmt::kDeflatedHeaderSize + stream.size()));
      out_.u32(tag);
      out_.u32(static_cast<std::uint32_t>(plain.size()));
      out_.bytes(stream);
      deflated_ = true;
      return;
    }
    out_.u32(tag);
    out_.u32(static_cast<std::uint32_t>(plain.size()));
    out_.bytes(plain);
  }
  bool deflated() const { return deflated_; }
  std::vector<std::uint8_t> take() { return out_.take(); }

 private:
  DeflateFunction deflate_;
  base::ByteWriter out_;
  bool deflated_ = false;
};

void imagePayload(base::ByteWriter& p, const Image& t) {
  p.u16(t.width);
  p.u16(t.height);
  p.u8(fmt::kPixelsPremultipliedArgb);
  p.u8(0);
  p.u16(0);
  for (std::uint32_t px : t.pixels) p.u32(px);
}

void writeLook(const Look& look, ChunkWriter& w) {
  base::ByteWriter p;
  p.u8(static_cast<std::uint8_t>(kSurfaceCount));
  for (const Gradient& g : look.overlays) {
    p.u8(static_cast<std::uint8_t>(g.direction));
    p.u8(static_cast<std::uint8_t>(g.stops.size()));
    for (const GradientStop& stop : g.stops) {
      p.u8(stop.position);
      p.u32(stop.argb);
    }
  }
  const TextEffect& t = look.captionText;
  p.u8(static_cast<std::uint8_t>(t.kind));
  p.u8(static_cast<std::uint8_t>(t.dx));
  p.u8(static_cast<std::uint8_t>(t.dy));
  p.u8(0);
  p.u32(t.active);
  p.u32(t.inactive);
  p.u8(static_cast<std::uint8_t>(look.glyphEmboss.dx));
  p.u8(static_cast<std::uint8_t>(look.glyphEmboss.dy));
  p.u8(0);
  p.u8(0);
  p.u32(look.glyphEmboss.argb);
  w.chunk(fmt::kTagLook, p);
  if (!look.frameTexture.pixels.empty()) {
    base::ByteWriter f;
    imagePayload(f, look.frameTexture);
    w.chunk(fmt::kTagFrameTexture, f);
  }
}

void writeSlices(const Look& look, ChunkWriter& w) {
  for (std::size_t part = 0; part < kSlicePartCount; ++part) {
    const SliceImage& s = look.slices[part];
    if (s.empty()) continue;
    base::ByteWriter p;
    for (std::uint8_t v :
         {static_cast<std::uint8_t>(part), fmt::kPixelsPremultipliedArgb, s.left, s.top, s.right, s.bottom})
      p.u8(v);
    p.u16(s.image.width);
    p.u16(s.image.height);
    for (std::uint32_t px : s.image.pixels) p.u32(px);
    w.chunk(fmt::kTagSlice, p);
  }
}

void writeChunks(const Skin& skin, ChunkWriter& w) {
  if (!skin.name.empty()) {
    base::ByteWriter p;
    p.text(skin.name);
    w.chunk(fmt::kTagName, p);
  }
  {
    base::ByteWriter p;
    p.u16(static_cast<std::uint16_t>(kPaintCount));
    for (Colour c : skin.palette) p.u32(c);
    w.chunk(fmt::kTagPalette, p);
  }
  {
    const FrameMetrics& m = skin.metrics;
    base::ByteWriter p;
    p.u8(static_cast<std::uint8_t>(fmt::kMetricsFieldCount));
    for (std::uint8_t v : {m.borderWidth, m.captionHeight, m.buttonWidth, m.buttonHeight, m.buttonSpacing, m.iconSize,
                           m.cornerRadius, m.titleBold})
      p.u8(v);
    w.chunk(fmt::kTagMetrics, p);
  }
  for (std::size_t id = 0; id < kGlyphCount; ++id) {
    const Glyph& g = skin.glyphs[id];
    base::ByteWriter p;
    p.u8(static_cast<std::uint8_t>(id));
    p.u8(0);
    p.u16(g.width);
    p.u16(g.height);
    p.bytes(g.coverage);
    w.chunk(fmt::kTagGlyph, p);
  }
  const Image& t = skin.captionTexture;
  if (t.width != 0 || t.height != 0 || !t.pixels.empty()) {
    base::ByteWriter p;
    imagePayload(p, t);
    w.chunk(fmt::kTagCaptionTexture, p);
  }
  if (!skin.look.shadesEmpty()) writeLook(skin.look, w);
  writeSlices(skin.look, w);
}

std::uint16_t versionFor(const Skin& skin, bool deflated) {
  if (skin.look.hasSlices()) return fmt::kVersionSlices;
  if (!skin.look.shadesEmpty()) return fmt::kVersionLook;
  return deflated ? fmt::kVersionDeflated : fmt::kVersion;
}

// The salt only has to differ between files, so it is derived from the content
// and the password: compiled skins stay byte-for-byte reproducible.
std::vector<std::uint8_t> protectionPayload(const std::vector<std::uint8_t>& chunks, const std::string& password,
                                            protection::Key& key) {
  static const char kSaltLabel[] = "SKN-SALT";
  Sha256 saltHash;
  saltHash.update(kSaltLabel, sizeof kSaltLabel - 1);
  saltHash.update(chunks.data(), chunks.size());
  saltHash.update(password.data(), password.size());
  const Sha256Digest saltDigest = saltHash.finish();
  key = protection::deriveKey(saltDigest.data(), fmt::kSaltSize, password, fmt::kWriterKdfIterations);
  base::ByteWriter p;
  p.u8(fmt::kProtectionSha256);
  p.u8(0);
  p.u16(0);
  p.u32(fmt::kWriterKdfIterations);
  p.bytes(saltDigest.data(), fmt::kSaltSize);
  const Sha256Digest check = protection::verifier(key);
  p.bytes(check.data(), check.size());
  return p.take();
}

}  // namespace

std::vector<std::uint8_t> writeSkin(const Skin& skin, const std::string& password, DeflateFunction deflate) {
  ChunkWriter chunkWriter(deflate);
  writeChunks(skin, chunkWriter);
  const bool deflated = chunkWriter.deflated();
  std::vector<std::uint8_t> chunks = chunkWriter.take();
  base::ByteWriter w;
  w.bytes(fmt::kMagic, sizeof fmt::kMagic);
  w.u16(versionFor(skin, deflated));
  w.u16(0);
  w.u32(0);  // file size, patched below
  if (!password.empty()) {
    protection::Key key;
    const std::vector<std::uint8_t> payload = protectionPayload(chunks, password, key);
    w.u32(fmt::kTagProtection);
    w.u32(static_cast<std::uint32_t>(payload.size()));
    w.bytes(payload);
    // Compressed first, then encrypted: ciphertext would not compress.
    protection::xorChunkPayloads(key, chunks.data(), chunks.size());
  }
  w.bytes(chunks);
  w.patchU32(8, static_cast<std::uint32_t>(w.size()));
  return w.take();
}

}  // namespace skinkit
