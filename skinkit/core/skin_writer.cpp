#include "skinkit/skin_writer.h"

#include "base/byte_writer.h"
#include "skinkit/skin_format.h"
#include "skinkit/skin_protection.h"

namespace skinkit {
namespace {

namespace fmt = format;

void chunk(base::ByteWriter& w, std::uint32_t tag, const base::ByteWriter& payload) {
  w.u32(tag);
  w.u32(static_cast<std::uint32_t>(payload.size()));
  w.bytes(payload.data());
}

std::vector<std::uint8_t> plainChunks(const Skin& skin) {
  base::ByteWriter w;
  if (!skin.name.empty()) {
    base::ByteWriter p;
    p.text(skin.name);
    chunk(w, fmt::kTagName, p);
  }
  {
    base::ByteWriter p;
    p.u16(static_cast<std::uint16_t>(kPaintCount));
    for (Colour c : skin.palette) p.u32(c);
    chunk(w, fmt::kTagPalette, p);
  }
  {
    const FrameMetrics& m = skin.metrics;
    base::ByteWriter p;
    p.u8(static_cast<std::uint8_t>(fmt::kMetricsFieldCount));
    for (std::uint8_t v : {m.borderWidth, m.captionHeight, m.buttonWidth, m.buttonHeight, m.buttonSpacing,
                           m.iconSize, m.cornerRadius, m.titleBold})
      p.u8(v);
    chunk(w, fmt::kTagMetrics, p);
  }
  for (std::size_t id = 0; id < kGlyphCount; ++id) {
    const Glyph& g = skin.glyphs[id];
    base::ByteWriter p;
    p.u8(static_cast<std::uint8_t>(id));
    p.u8(0);
    p.u16(g.width);
    p.u16(g.height);
    p.bytes(g.coverage);
    chunk(w, fmt::kTagGlyph, p);
  }
  const Image& t = skin.captionTexture;
  if (t.width != 0 || t.height != 0 || !t.pixels.empty()) {
    base::ByteWriter p;
    p.u16(t.width);
    p.u16(t.height);
    p.u8(fmt::kPixelsPremultipliedArgb);
    p.u8(0);
    p.u16(0);
    for (std::uint32_t px : t.pixels) p.u32(px);
    chunk(w, fmt::kTagCaptionTexture, p);
  }
  return w.take();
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

std::vector<std::uint8_t> writeSkin(const Skin& skin, const std::string& password) {
  std::vector<std::uint8_t> chunks = plainChunks(skin);
  base::ByteWriter w;
  w.bytes(fmt::kMagic, sizeof fmt::kMagic);
  w.u16(fmt::kVersion);
  w.u16(0);
  w.u32(0);  // file size, patched below
  if (!password.empty()) {
    protection::Key key;
    const std::vector<std::uint8_t> payload = protectionPayload(chunks, password, key);
    w.u32(fmt::kTagProtection);
    w.u32(static_cast<std::uint32_t>(payload.size()));
    w.bytes(payload);
    protection::xorChunkPayloads(key, chunks.data(), chunks.size());
  }
  w.bytes(chunks);
  w.patchU32(8, static_cast<std::uint32_t>(w.size()));
  return w.take();
}

}  // namespace skinkit
