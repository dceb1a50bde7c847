// The skins the program carries: each compiles, survives a write/read round
// trip unchanged in the plain and the compressed form, and the compiler tool
// behaves on good and bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "skinkit/skin_reader.h"
#include "skinkit/skin_writer.h"
#include "skinc/skin_text.h"
#include "skinc/zlib_deflate.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

skinkit::Skin parseFile(const fs::path& p) {
  skinkit::Skin skin;
  skinc::TextError error;
  EXPECT_TRUE(skinc::parseSkinText(readFile(p), p.parent_path().string(), skin, error))
      << p << ":" << error.line << ": " << error.message;
  return skin;
}

fs::path skinPath(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "skin-%02d.skin", n);
  return fs::path(PINEFORT_SKINS_DIR) / name;
}

TEST(CarriedSkins, AllThirtyThreeCompileAndRoundTrip) {
  std::set<std::string> names;
  std::set<std::vector<skinkit::Colour>> palettes;
  for (int n = 1; n <= 33; ++n) {
    SCOPED_TRACE(skinPath(n).string());
    ASSERT_TRUE(fs::exists(skinPath(n)));
    const skinkit::Skin skin = parseFile(skinPath(n));
    const std::vector<std::uint8_t> file = skinkit::writeSkin(skin);
    skinkit::Skin back;
    ASSERT_EQ(skinkit::readSkin(file.data(), file.size(), "", back), skinkit::ReadError::None);
    EXPECT_EQ(back, skin);
    const std::vector<std::uint8_t> compressed = skinkit::writeSkin(skin, "", skinc::zlibDeflate);
    skinkit::Skin inflated;
    ASSERT_EQ(skinkit::readSkin(compressed.data(), compressed.size(), "", inflated), skinkit::ReadError::None);
    EXPECT_EQ(inflated, skin);
    EXPECT_LE(compressed.size(), file.size());
    // The painter tiles the texture from the caption's top: one tile must span the caption exactly.
    if (!skin.captionTexture.pixels.empty()) EXPECT_EQ(skin.captionTexture.height, skin.metrics.captionHeight);
    names.insert(skin.name);
    palettes.insert(std::vector<skinkit::Colour>(skin.palette.begin(), skin.palette.end()));
  }
  EXPECT_FALSE(fs::exists(skinPath(34)));
  EXPECT_EQ(names.size(), 33u) << "every skin has its own name";
  EXPECT_EQ(palettes.size(), 33u) << "every skin has its own palette";
}

TEST(CarriedSkins, TestSkinGivesEveryPartItsOwnColour) {
  const skinkit::Skin skin = parseFile(fs::path(PINEFORT_SKINS_DIR) / "test" / "test-distinct.skin");
  using skinkit::Paint;
  std::set<skinkit::Colour> colours(skin.palette.begin(), skin.palette.end());
  // Only the gradient ends repeat, so that the caption is one flat colour.
  EXPECT_EQ(colours.size(), skinkit::kPaintCount - 2);
  EXPECT_EQ(skin.colour(Paint::CaptionActiveTop), skin.colour(Paint::CaptionActiveBottom));
  EXPECT_EQ(skin.colour(Paint::CaptionInactiveTop), skin.colour(Paint::CaptionInactiveBottom));
  EXPECT_TRUE(skin.captionTexture.pixels.empty());
  EXPECT_EQ(skin.metrics.cornerRadius, 0);
}

class SkincTool : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/skinc-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  int run(const std::string& args) {
    const std::string command = std::string(PINEFORT_SKINC_EXE) + " " + args + " 2>" + (dir_ / "stderr").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string stderrText() { return readFile(dir_ / "stderr"); }

  fs::path dir_;
};

TEST_F(SkincTool, CompilesASkinThatReadsBack) {
  const fs::path out = dir_ / "skin-10.skn";
  ASSERT_EQ(run(skinPath(10).string() + " " + out.string()), 0) << stderrText();
  const std::string bytes = readFile(out);
  ASSERT_GE(bytes.size(), 6u);
  // Compressed with a look: version 3, or 4 when the skin carries images.
  const char version = parseFile(skinPath(10)).look.hasSlices() ? 4 : 3;
  EXPECT_EQ(bytes.substr(0, 6), std::string(".SKN") + version + '\0');
  skinkit::Skin back;
  ASSERT_EQ(skinkit::readSkin(bytes.data(), bytes.size(), "", back), skinkit::ReadError::None);
  EXPECT_EQ(back, parseFile(skinPath(10)));
  EXPECT_FALSE(fs::exists(dir_ / "skin-10.skn.tmp"));

  // --store writes the plain form, byte for byte what the writer makes without a compressor.
  const fs::path stored = dir_ / "skin-10-stored.skn";
  ASSERT_EQ(run("--store " + skinPath(10).string() + " " + stored.string()), 0) << stderrText();
  const std::vector<std::uint8_t> plain = skinkit::writeSkin(parseFile(skinPath(10)));
  EXPECT_EQ(readFile(stored), std::string(plain.begin(), plain.end()));
  // The wood grain is noise by design: it compresses less than flat colour.
  EXPECT_LT(bytes.size(), plain.size() * 2 / 3);
}

TEST_F(SkincTool, ProtectsWithAPassword) {
  const fs::path out = dir_ / "locked.skn";
  ASSERT_EQ(run("--password=cone " + skinPath(3).string() + " " + out.string()), 0) << stderrText();
  const std::string bytes = readFile(out);
  skinkit::Skin back;
  EXPECT_EQ(skinkit::readSkin(bytes.data(), bytes.size(), "", back), skinkit::ReadError::PasswordRequired);
  EXPECT_EQ(skinkit::readSkin(bytes.data(), bytes.size(), "cone", back), skinkit::ReadError::None);
}

TEST_F(SkincTool, BadInputGivesFileLineAndNoOutput) {
  std::string text = readFile(skinPath(1));
  text.replace(text.find("[metrics]"), 9, "[metrics]\nbogus_key = 99");
  const fs::path in = dir_ / "bad.skin", out = dir_ / "bad.skn";
  std::ofstream(in, std::ios::binary) << text;
  int line = 1;
  for (std::size_t i = 0; i < text.find("bogus_key = 99"); ++i) line += text[i] == '\n';

  EXPECT_NE(run(in.string() + " " + out.string()), 0);
  EXPECT_NE(stderrText().find(in.string() + ":" + std::to_string(line) + ": unknown key 'bogus_key'"),
            std::string::npos)
      << stderrText();
  EXPECT_FALSE(fs::exists(out));

  EXPECT_NE(run((dir_ / "missing.skin").string() + " " + out.string()), 0);
  EXPECT_NE(stderrText().find("cannot read"), std::string::npos) << stderrText();
  EXPECT_NE(run(in.string()), 0);  // usage
  EXPECT_NE(run(skinPath(1).string() + " " + (dir_ / "no-such-dir" / "x.skn").string()), 0);
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
