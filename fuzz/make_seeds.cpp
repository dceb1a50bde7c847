// pinefort-fuzz-seeds <out dir> <layout blob> <skin file>...
//
// Writes the fuzzers' starting corpora into <out dir>/layout, /pane_settings,
// /skin and /inflate: the real layout blob and damaged copies of it, the
// browser pane's real settings block and edge cases around it, the given skin
// files as they are (compressed, as the skin compiler writes them) and in the
// plain form, the last one also dressed with a nine-slice image for every
// part, password-protected copies of the last one in both forms (the
// smallest, as the build passes them: every protected byte read costs
// hashing): with "pw", the password the skin fuzzer tries, and with one it
// does not know; and the compressed chunks of the skins as the inflate
// fuzzer takes them (u16 declared length, then the stream).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/window_layout.h"
#include "browser/pane_settings.h"
#include "skinkit/skin_format.h"
#include "skinkit/skin_protection.h"
#include "skinkit/skin_reader.h"
#include "skinkit/skin_writer.h"
#include "skinc/zlib_deflate.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

bool readFile(const fs::path& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool writeFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::cerr << path.string() << ": cannot write\n";
  return static_cast<bool>(out);
}

void patchU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

Bytes truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

shell::ControlLayout* browserPane(shell::WindowLayout& layout) {
  for (shell::ControlLayout& c : layout.controls)
    if (c.kind == shell::ControlKind::BrowserPane) return &c;
  return nullptr;
}

bool layoutSeeds(const fs::path& dir, const Bytes& blob, const shell::WindowLayout& layout) {
  bool ok = writeFile(dir / "main_window.bin", blob);
  for (std::size_t at : {std::size_t{0}, std::size_t{3}, std::size_t{8}, blob.size() / 2, blob.size() - 1})
    ok &= writeFile(dir / ("truncated-" + std::to_string(at) + ".bin"), truncated(blob, at));

  Bytes badMagic = blob;
  badMagic[0] ^= 0xFF;
  ok &= writeFile(dir / "bad-magic.bin", badMagic);
  Bytes version2 = blob;
  patchU32(version2, 4, 2);
  ok &= writeFile(dir / "version-2.bin", version2);
  Bytes trailing = blob;
  trailing.push_back(0);
  ok &= writeFile(dir / "trailing-byte.bin", trailing);

  shell::WindowLayout empty = layout;
  empty.controls.clear();
  empty.bindings.clear();
  ok &= writeFile(dir / "no-controls.bin", shell::writeLayout(empty));

  shell::WindowLayout paneV2 = layout;
  if (shell::ControlLayout* pane = browserPane(paneV2)) {
    browser::PaneSettings settings;
    browser::loadPaneSettings(pane->settings.data(), pane->settings.size(), settings);
    pane->settings = browser::storePaneSettings(settings, 2);
    ok &= writeFile(dir / "pane-settings-version-2.bin", shell::writeLayout(paneV2));
  }

  // Counts and lengths at their limits and one past.
  shell::WindowLayout many = layout;
  while (!many.controls.empty() && many.controls.size() < shell::kMaxLayoutControls)
    many.controls.push_back(layout.controls[many.controls.size() % layout.controls.size()]);
  ok &= writeFile(dir / "controls-at-limit.bin", shell::writeLayout(many));
  many.controls.push_back(layout.controls.front());
  ok &= writeFile(dir / "controls-past-limit.bin", shell::writeLayout(many));
  shell::WindowLayout longTitle = layout;
  longTitle.title.assign(shell::kMaxLayoutText, 'x');
  ok &= writeFile(dir / "title-at-limit.bin", shell::writeLayout(longTitle));
  longTitle.title.push_back('x');
  ok &= writeFile(dir / "title-past-limit.bin", shell::writeLayout(longTitle));
  return ok;
}

bool paneSettingsSeeds(const fs::path& dir, const shell::WindowLayout& layout) {
  bool ok = true;
  shell::WindowLayout copy = layout;
  if (const shell::ControlLayout* pane = browserPane(copy)) ok &= writeFile(dir / "from-layout.bin", pane->settings);

  browser::PaneSettings settings;
  ok &= writeFile(dir / "defaults.bin", browser::storePaneSettings(settings));
  ok &= writeFile(dir / "version-0.bin", browser::storePaneSettings(settings, 0));
  settings.textSize = 4;
  settings.offline = 1;
  settings.silent = 1;
  settings.address = "http://127.0.0.1:18471/pinefort/\xcb\xc9\xb9\xfb\xb1\xa4";  // ends in GBK text
  const Bytes full = browser::storePaneSettings(settings);
  ok &= writeFile(dir / "full.bin", full);
  ok &= writeFile(dir / "version-2.bin", browser::storePaneSettings(settings, 2));

  Bytes negative = full;
  patchU32(negative, 16, 0xFFFFFFFFu);
  ok &= writeFile(dir / "negative-length.bin", negative);
  Bytes pastEnd = full;
  patchU32(pastEnd, 16, 1000);
  ok &= writeFile(dir / "length-past-end.bin", pastEnd);
  Bytes trailing = full;
  trailing.insert(trailing.end(), {0, 1, 2, 3});
  ok &= writeFile(dir / "trailing-bytes.bin", trailing);
  ok &= writeFile(dir / "address-cut.bin", truncated(full, full.size() - 1));
  ok &= writeFile(dir / "version-only.bin", truncated(full, 4));
  ok &= writeFile(dir / "three-bytes.bin", truncated(full, 3));
  return ok;
}

// A protected file from the writer, re-keyed with one round of key derivation
// in place of the writer's 4,096: the same salt, layout and password, but read
// in microseconds rather than milliseconds, so that fuzzing its mutations does
// not spend its time in SHA-256.
Bytes withOneKeyRound(const Bytes& protectedFile, const Bytes& plainFile, const std::string& password) {
  namespace fmt = skinkit::format;
  namespace protection = skinkit::protection;
  const std::size_t payload = fmt::kHeaderSize + fmt::kChunkHeaderSize;  // of the PROT chunk
  const std::size_t iterationsAt = payload + 4, saltAt = payload + 8, verifierAt = saltAt + fmt::kSaltSize;
  const protection::Key key = protection::deriveKey(protectedFile.data() + saltAt, fmt::kSaltSize, password, 1);
  const skinkit::Sha256Digest check = protection::verifier(key);

  Bytes out(protectedFile.begin(), protectedFile.begin() + payload + fmt::kProtectionPayloadSize);
  patchU32(out, iterationsAt, 1);
  std::copy(check.begin(), check.end(), out.begin() + verifierAt);
  Bytes chunks(plainFile.begin() + fmt::kHeaderSize, plainFile.end());
  protection::xorChunkPayloads(key, chunks.data(), chunks.size());
  out.insert(out.end(), chunks.begin(), chunks.end());
  patchU32(out, 8, static_cast<std::uint32_t>(out.size()));
  return out;
}

bool protectedSeeds(const fs::path& dir, const std::string& stem, const skinkit::Skin& skin) {
  bool ok = true;
  for (skinkit::DeflateFunction deflate : {skinkit::DeflateFunction{}, &skinc::zlibDeflate}) {
    const Bytes unprotected = skinkit::writeSkin(skin, "", deflate);
    for (const char* password : {"pw", "other"}) {
      const Bytes full = skinkit::writeSkin(skin, password, deflate);
      const Bytes cheap = withOneKeyRound(full, unprotected, password);
      skinkit::Skin back;
      if (skinkit::readSkin(cheap.data(), cheap.size(), password, back) != skinkit::ReadError::None || back != skin) {
        std::cerr << stem << ": the re-keyed protected copy does not read back\n";
        return false;
      }
      const std::string form = deflate ? "-compressed" : "";
      ok &= writeFile(dir / (stem + form + "-protected-" + password + ".skn"), cheap);
    }
  }
  return ok;
}

// Each DEFL chunk of a plain (unprotected) skin file as an inflate seed.
bool inflateSeeds(const fs::path& dir, const std::string& stem, const Bytes& file) {
  namespace fmt = skinkit::format;
  bool ok = true;
  int n = 0;
  for (std::size_t at = fmt::kHeaderSize; at + fmt::kChunkHeaderSize <= file.size();) {
    auto u32 = [&](std::size_t i) {
      return static_cast<std::uint32_t>(file[i] | file[i + 1] << 8 | file[i + 2] << 16 | file[i + 3] << 24);
    };
    const std::uint32_t tag = u32(at), length = u32(at + 4);
    const std::size_t payload = at + fmt::kChunkHeaderSize;
    if (length > file.size() - payload) break;
    if (tag == fmt::kTagDeflated && length >= fmt::kDeflatedHeaderSize && u32(payload + 4) <= 0xFFFF) {
      const std::uint32_t declared = u32(payload + 4);
      Bytes seed = {static_cast<std::uint8_t>(declared), static_cast<std::uint8_t>(declared >> 8)};
      seed.insert(seed.end(), file.begin() + payload + fmt::kDeflatedHeaderSize, file.begin() + payload + length);
      ok &= writeFile(dir / (stem + "-" + std::to_string(n++) + ".bin"), seed);
    }
    at = payload + length;
  }
  return ok;
}

// Streams that the skin compiler would not write: each block kind alone, and
// the edge cases of lengths and distances.
bool handMadeInflateSeeds(const fs::path& dir) {
  bool ok = true;
  ok &= writeFile(dir / "stored-empty.bin", {0, 0, 0x01, 0x00, 0x00, 0xFF, 0xFF});
  ok &= writeFile(dir / "stored-abc.bin", {3, 0, 0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c'});
  Bytes far(40000);
  for (std::size_t i = 0; i < far.size(); ++i) far[i] = static_cast<std::uint8_t>(i * 7 / 13 % 251);
  for (std::size_t i = 32768; i < far.size(); ++i) far[i] = far[i - 32768];
  Bytes stream;
  if (!skinc::zlibDeflate(far.data(), far.size(), stream)) return false;
  Bytes seed = {static_cast<std::uint8_t>(far.size()), static_cast<std::uint8_t>(far.size() >> 8)};
  seed.insert(seed.end(), stream.begin(), stream.end());
  ok &= writeFile(dir / "distance-32768.bin", seed);
  return ok;
}

// A compiled skin, its name without the extension.
struct SkinFile {
  std::string stem;
  Bytes bytes;
};

// The test skin dressed with a nine-slice image for every part, drawn here,
// so that the seeds hold images whatever the carried skins hold.
bool slicedVariant(const SkinFile& base, SkinFile& out) {
  skinkit::Skin skin;
  if (skinkit::readSkin(base.bytes.data(), base.bytes.size(), nullptr, skin) != skinkit::ReadError::None) return false;
  for (std::size_t part = 0; part < skinkit::kSlicePartCount; ++part) {
    const int w = 12 + static_cast<int>(part) * 3, h = 6 + static_cast<int>(part);
    skinkit::SliceImage& s = skin.look.slices[part];
    s.image.width = static_cast<std::uint16_t>(w);
    s.image.height = static_cast<std::uint16_t>(h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t a = (x + y) % 3 ? 0xFF : 0x60;
        const std::uint32_t c = (x * 20 + y * 7 + static_cast<std::uint32_t>(part) * 30) % 256 * a / 255;
        s.image.pixels.push_back(a << 24 | c << 16 | (a - c / 2) << 8 | c / 3);
      }
    s.left = s.right = static_cast<std::uint8_t>(w / 3);
    s.top = static_cast<std::uint8_t>(h / 3);
    s.bottom = static_cast<std::uint8_t>(h / 2);
  }
  out = {base.stem + "-sliced", skinkit::writeSkin(skin, "", &skinc::zlibDeflate)};
  return true;
}

bool skinSeeds(const fs::path& dir, const fs::path& inflateDir, const std::vector<SkinFile>& skins,
               const SkinFile& protectedOne) {
  bool ok = handMadeInflateSeeds(inflateDir);
  for (const SkinFile& file : skins) {
    ok &= writeFile(dir / (file.stem + ".skn"), file.bytes);
    ok &= inflateSeeds(inflateDir, file.stem, file.bytes);
    skinkit::Skin skin;
    if (skinkit::readSkin(file.bytes.data(), file.bytes.size(), nullptr, skin) != skinkit::ReadError::None) {
      std::cerr << file.stem << ": not a readable skin\n";
      return false;
    }
    ok &= writeFile(dir / (file.stem + "-plain.skn"), skinkit::writeSkin(skin));
    if (&file == &protectedOne) ok &= protectedSeeds(dir, file.stem, skin);
  }
  return ok;
}

// The frame target: each skin as compiled, followed by sizes and states, so
// that it starts painting every skin's ramps, textures, images and glyphs.
bool frameSeeds(const fs::path& dir, const std::vector<SkinFile>& skins) {
  bool ok = true;
  for (const SkinFile& file : skins) {
    for (std::uint8_t variant = 0; variant < 2; ++variant) {
      Bytes seed = file.bytes;
      for (int i = 0; i < 24; ++i) seed.push_back(static_cast<std::uint8_t>(variant ? 0xFF - i * 7 : i * 11 + 1));
      ok &= writeFile(dir / (file.stem + "-state" + std::to_string(variant) + ".bin"), seed);
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: pinefort-fuzz-seeds <out dir> <layout blob> <skin file>...\n";
    return 2;
  }
  const fs::path out = argv[1];
  Bytes blob;
  shell::WindowLayout layout;
  if (!readFile(argv[2], blob) || shell::readLayout(blob.data(), blob.size(), layout) != shell::LayoutError::None ||
      layout.controls.empty()) {
    std::cerr << argv[2] << ": not a readable layout blob with controls\n";
    return 1;
  }
  std::vector<SkinFile> skins;
  for (int i = 3; i < argc; ++i) {
    SkinFile file{fs::path(argv[i]).stem().string(), {}};
    if (!readFile(argv[i], file.bytes)) {
      std::cerr << argv[i] << ": cannot read\n";
      return 1;
    }
    skins.push_back(std::move(file));
  }
  // The last skin given (the small test skin) gets the protected copies;
  // its dressed variant goes after it.
  const std::size_t last = skins.size() - 1;
  SkinFile sliced;
  if (!slicedVariant(skins[last], sliced)) {
    std::cerr << argv[argc - 1] << ": not a readable skin\n";
    return 1;
  }
  skins.push_back(std::move(sliced));

  std::error_code error;
  for (const char* sub : {"layout", "pane_settings", "skin", "frame", "inflate"}) fs::create_directories(out / sub, error);
  if (error) {
    std::cerr << out.string() << ": " << error.message() << "\n";
    return 1;
  }
  const bool ok = layoutSeeds(out / "layout", blob, layout) && paneSettingsSeeds(out / "pane_settings", layout) &&
                  skinSeeds(out / "skin", out / "inflate", skins, skins[last]) && frameSeeds(out / "frame", skins);
  return ok ? 0 : 1;
}
