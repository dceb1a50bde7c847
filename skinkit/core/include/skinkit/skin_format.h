// Layout constants of the binary skin file shared by the reader and the
// writer. docs/skin-format.md describes the format in full.
#pragma once

#include <cstddef>
#include <cstdint>

namespace skinkit::format {

constexpr char kMagic[4] = {'.', 'S', 'K', 'N'};
// Version 1 files hold plain chunks only; version 2 adds DEFL chunks, which a
// version-1 reader would skip as unknown and so silently lose their content.
constexpr std::uint16_t kVersion = 1;
constexpr std::uint16_t kVersionDeflated = 2;
// Version 3 adds LOOK and FTEX, which an older reader would skip and so draw
// a different window; they are refused in files of an older version.
constexpr std::uint16_t kVersionLook = 3;
// Version 4 adds SLIC, nine-slice images; an older reader would draw the
// window without them. SLIC in a file of an older version is refused.
constexpr std::uint16_t kVersionSlices = 4;
constexpr std::uint16_t kNewestVersion = kVersionSlices;
// Magic, u16 version, u16 flags (0), u32 size of the whole file.
constexpr std::size_t kHeaderSize = 12;
// u32 tag, u32 payload length.
constexpr std::size_t kChunkHeaderSize = 8;

constexpr std::uint32_t tag(char a, char b, char c, char d) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24);
}
constexpr std::uint32_t kTagProtection = tag('P', 'R', 'O', 'T');
constexpr std::uint32_t kTagName = tag('N', 'A', 'M', 'E');
constexpr std::uint32_t kTagPalette = tag('P', 'A', 'L', 'T');
constexpr std::uint32_t kTagMetrics = tag('M', 'E', 'T', 'R');
constexpr std::uint32_t kTagGlyph = tag('G', 'L', 'P', 'H');
constexpr std::uint32_t kTagCaptionTexture = tag('C', 'T', 'E', 'X');
// Gradient overlays, caption text effect and glyph emboss (version 3).
constexpr std::uint32_t kTagLook = tag('L', 'O', 'O', 'K');
// The frame texture, laid out like CTEX (version 3).
constexpr std::uint32_t kTagFrameTexture = tag('F', 'T', 'E', 'X');
// One nine-slice image: u8 part, u8 pixel format, u8 left, u8 top, u8 right,
// u8 bottom, u16 width, u16 height, then the pixels (version 4).
constexpr std::uint32_t kTagSlice = tag('S', 'L', 'I', 'C');
// A chunk stored compressed: u32 its tag, u32 its payload length, then the
// payload as raw DEFLATE.
constexpr std::uint32_t kTagDeflated = tag('D', 'E', 'F', 'L');
constexpr std::size_t kDeflatedHeaderSize = 8;

// Pixel formats of image chunks.
constexpr std::uint8_t kPixelsPremultipliedArgb = 1;  // u32 0xAARRGGBB, R, G, B <= A

// Limits. Everything is checked against these before anything is allocated.
constexpr std::size_t kMaxFileSize = 1u << 20;  // 1 MiB
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::uint16_t kMaxGlyphSide = 64;
constexpr std::uint16_t kMaxImageWidth = 1024;
constexpr std::uint16_t kMaxImageHeight = 256;
constexpr std::uint32_t kMaxImagePixels = 65536;  // 256 KiB of pixels
constexpr std::uint16_t kMaxSliceSide = 256;      // nine-slice images, each side
constexpr std::uint32_t kMaxKdfIterations = 100000;
constexpr std::size_t kMaxInflatedBytes = kMaxFileSize;  // all DEFL payloads of one file together

// Protection chunk payload: u8 method, u8 0, u16 0, u32 iterations, salt, verifier.
constexpr std::uint8_t kProtectionSha256 = 1;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kVerifierSize = 32;
constexpr std::size_t kProtectionPayloadSize = 8 + kSaltSize + kVerifierSize;
constexpr std::uint32_t kWriterKdfIterations = 4096;

// Metric ranges that the painting code can rely on.
constexpr std::uint8_t kMaxBorderWidth = 32;
constexpr std::uint8_t kMinCaptionHeight = 8;
constexpr std::uint8_t kMaxCaptionHeight = 96;
constexpr std::uint8_t kMinButtonSide = 8;
constexpr std::uint8_t kMaxButtonWidth = 96;
constexpr std::uint8_t kMaxIconSize = 64;
constexpr std::uint8_t kMaxButtonSpacing = 32;
constexpr std::uint8_t kMaxCornerRadius = 32;
constexpr std::size_t kMetricsFieldCount = 8;

// Look chunk limits.
constexpr std::uint8_t kMaxGradientStops = 8;
constexpr int kMaxEffectOffset = 4;

}  // namespace skinkit::format
