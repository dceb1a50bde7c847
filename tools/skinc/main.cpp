// pinefort-skinc: compiles the text form of a skin into a skin file.
//   pinefort-skinc [--password=<text>] [--store] [--any-contrast] <in.skin> <out.skn>
// A skin whose text or glyph colours are hard to read on their surfaces is
// refused, unless --any-contrast lets it through (probe skins for tests).
// Every chunk that comes out smaller compressed is stored as raw DEFLATE,
// unless --store asks for the plain form.
// Errors go to stderr as "<file>:<line>: <message>"; the exit code is then
// nonzero and no output file is left behind.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "skinkit/skin_reader.h"
#include "skinkit/skin_writer.h"
#include "skinc/contrast_check.h"
#include "skinc/skin_text.h"
#include "skinc/zlib_deflate.h"

namespace {

constexpr std::size_t kMaxSourceBytes = 1u << 20;

int usage() {
  std::cerr << "usage: pinefort-skinc [--password=<text>] [--store] [--any-contrast] <in.skin> <out.skn>\n";
  return 2;
}

bool readText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Written next to the target and renamed over it, so a failure never leaves
// a half-written skin.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string password;
  bool compress = true;
  bool checkContrast = true;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--password=", 0) == 0) password = arg.substr(11);
    else if (arg == "--store") compress = false;
    else if (arg == "--any-contrast") checkContrast = false;
    else if (arg.rfind("--", 0) == 0) return usage();
    else paths.push_back(arg);
  }
  if (paths.size() != 2) return usage();
  const std::string& in = paths[0];
  const std::string& out = paths[1];

  std::string text;
  if (!readText(in, text)) {
    std::cerr << in << ": cannot read the file\n";
    return 1;
  }
  if (text.size() > kMaxSourceBytes) {
    std::cerr << in << ": the file is larger than " << kMaxSourceBytes << " bytes\n";
    return 1;
  }
  skinkit::Skin skin;
  skinc::TextError error;
  const std::string folder = std::filesystem::path(in).parent_path().string();
  if (!skinc::parseSkinText(text, folder, skin, error)) {
    std::cerr << in << ":" << error.line << ": " << error.message << "\n";
    return 1;
  }
  if (checkContrast) {
    const std::vector<std::string> problems = skinc::contrastProblems(skin);
    for (const std::string& p : problems) std::cerr << in << ":0: too little contrast: " << p << "\n";
    if (!problems.empty()) return 1;
  }
  const std::vector<std::uint8_t> bytes =
      skinkit::writeSkin(skin, password, compress ? skinc::zlibDeflate : nullptr);
  // The reader is the final judge of what a skin may contain.
  skinkit::Skin check;
  if (skinkit::ReadError e = skinkit::readSkin(bytes.data(), bytes.size(), password.c_str(), check);
      e != skinkit::ReadError::None || check != skin) {
    std::cerr << in << ":0: the compiled skin does not read back: " << skinkit::describe(e) << "\n";
    return 1;
  }
  if (!writeFile(out, bytes)) {
    std::cerr << out << ": cannot write the file\n";
    return 1;
  }
  return 0;
}
