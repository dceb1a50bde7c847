// Images in the text form: the PNG decoder on every colour type and filter
// and on damaged files, [image <part>] sections, the contrast check seeing
// them, and the compiler storing them compressed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_fixture.h"
#include "skinc/contrast_check.h"
#include "skinc/png_read.h"
#include "skinc/skin_text.h"
#include "skinkit/skin_format.h"
#include "skinkit/skin_reader.h"

namespace {

namespace fs = std::filesystem;
using pngfixture::Bytes;
using skinkit::SlicePart;

// Samples of a w x h image with `channels` channels, every byte different
// enough that a wrong filter shows.
Bytes samples(std::uint32_t w, std::uint32_t h, int channels) {
  Bytes out;
  // With i * 37 alone, neighbouring bytes would always differ by the same 37. The second term adds
  // a jump at every fifth byte: i = 4 gives 148, i = 5 gives 185 + 91 = 276, stored as 20.
  for (std::uint32_t i = 0; i < w * h * channels; ++i) out.push_back(static_cast<std::uint8_t>(i * 37 + i / 5 * 91));
  return out;
}

std::uint32_t premultiplied(unsigned r, unsigned g, unsigned b, unsigned a) {
  // Adding 127 before dividing rounds to the nearest value: 201 at alpha 128 is 25728 / 255 =
  // 100.9 and becomes 101, where plain division gives 100. Alpha 255 leaves a colour unchanged.
  return (a << 24) | ((r * a + 127) / 255) << 16 | ((g * a + 127) / 255) << 8 | ((b * a + 127) / 255);
}

pngfixture::PngPicture rgba(std::uint32_t w, std::uint32_t h) {
  pngfixture::PngPicture s;
  s.width = w;
  s.height = h;
  s.samples = samples(w, h, 4);
  return s;
}

TEST(PngDecoder, EveryColourTypeAndFilterGivesPremultipliedPixels) {
  struct Case {
    std::uint8_t colourType;
    int channels;
    std::vector<int> filters;
    int idatSplit;
  };
  // Filters repeat per row, so a single entry also applies to the first row, which has no row
  // above and must be predicted from zeros. The 3 and 2 channel cases matter because the left
  // neighbour lies one whole pixel back, not one byte.
  const Case cases[] = {
      {6, 4, {0}, 1}, {6, 4, {1}, 1}, {6, 4, {2}, 1}, {6, 4, {3}, 1}, {6, 4, {4}, 1},
      {6, 4, {4, 3, 2, 1, 0}, 3},  // mixed rows, the stream over three IDAT chunks
      {2, 3, {0, 1, 2, 3, 4}, 1},  {4, 2, {4, 3, 2, 1, 0}, 2},
  };
  for (const Case& c : cases) {
    pngfixture::PngPicture picture;
    picture.width = 7;
    picture.height = 5;
    picture.colourType = c.colourType;
    picture.samples = samples(7, 5, c.channels);
    picture.filters = c.filters;
    picture.idatSplit = c.idatSplit;
    const Bytes file = pngfixture::make(picture);
    skinkit::Image image;
    std::string error;
    ASSERT_TRUE(skinc::decodePng(file.data(), file.size(), 256, image, error)) << error;
    ASSERT_EQ(image.width, 7);
    ASSERT_EQ(image.height, 5);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      // Expected values come from the samples as they were before filtering, so a filter undone
      // wrongly can't cancel out.
      const std::uint8_t* p = picture.samples.data() + i * c.channels;
      const std::uint32_t expected = c.channels == 4   ? premultiplied(p[0], p[1], p[2], p[3])
                                     : c.channels == 3 ? premultiplied(p[0], p[1], p[2], 255)
                                                       : premultiplied(p[0], p[0], p[0], p[1]);
      ASSERT_EQ(image.pixels[i], expected) << "colour type " << int(c.colourType) << ", pixel " << i;
    }
  }
}

TEST(PngDecoder, DamagedAndUnsupportedFilesAreRefused) {
  const Bytes good = pngfixture::make(rgba(4, 3));
  // The picture is changed before the file is built, so lengths and CRCs fit the change, and the
  // refusal must come from the changed field itself.
  auto with = [](auto change) {
    pngfixture::PngPicture s = rgba(4, 3);
    change(s);
    return pngfixture::make(s);
  };
  Bytes badCrc = good;
  // IEND takes the last 12 bytes and the IDAT chunk's CRC the 4 before it, so 20 from the end is
  // the fourth-last byte of the compressed data. Flipping one bit there makes the stored CRC
  // wrong.
  badCrc[good.size() - 20] ^= 0x40;  // inside the IDAT data
  struct Case {
    const char* what;
    Bytes file;
    const char* message;
  };
  // The cuts follow the chunk layout: 20 bytes are the signature (8), IHDR's length and type (8)
  // and 4 bytes of its body; dropping 20 from the end cuts into the IDAT data; dropping 12 removes
  // exactly IEND. Width 257 comes with samples for a width of 4, so no row is stored at all: the
  // size has to be refused before the data is found short.
  const Case cases[] = {
      {"empty", {}, "not a PNG"},
      {"another format", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG"},
      {"cut inside the header", Bytes(good.begin(), good.begin() + 20), "ends inside a chunk"},
      {"cut inside the data", Bytes(good.begin(), good.end() - 20), "ends inside a chunk"},
      {"no IEND", Bytes(good.begin(), good.end() - 12), "ends inside a chunk"},
      {"a bad CRC", badCrc, "CRC"},
      {"palette colours", with([](auto& s) { s.colourType = 3; }), "colour type 3"},
      {"grey without alpha", with([](auto& s) { s.colourType = 0; }), "colour type 0"},
      {"16-bit samples", with([](auto& s) { s.depth = 16; }), "16 bits"},
      {"interlaced", with([](auto& s) { s.interlace = 1; }), "interlaced"},
      {"colour-key transparency", with([](auto& s) { s.extraChunks = {"tRNS"}; }), "tRNS"},
      {"an unknown critical chunk", with([](auto& s) { s.extraChunks = {"QQQQ"}; }), "critical chunk QQQQ"},
      {"width 0", with([](auto& s) { s.width = 0; }), "1..256"},
      {"width 257", with([](auto& s) { s.width = 257; }), "1..256"},
      {"a row missing", with([](auto& s) { s.extraRows = -1; }), "ends early"},
      {"a row left over",
       with([](auto& s) {
         s.extraRows = 1;
         // The fourth row needs its own 4 * 4 = 16 bytes. Without them the fixture would stop
         // after three rows and write a perfectly good file.
         s.samples.resize(s.samples.size() + 16);
       }),
       "longer than the image"},
      {"filter type 5", with([](auto& s) { s.filters = {0, 5}; }), "unknown filter 5"},
  };
  for (const Case& c : cases) {
    // A known pixel put in beforehand shows that a failed decode leaves the caller's image as it
    // was.
    skinkit::Image image{1, 1, {0xFF000000u}};
    std::string error;
    EXPECT_FALSE(skinc::decodePng(c.file.data(), c.file.size(), 256, image, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(image.pixels, std::vector<std::uint32_t>{0xFF000000u}) << c.what;
  }
  // Ancillary chunks of any name are skipped.
  const Bytes ancillary = with([](auto& s) { s.extraChunks = {"tEXt", "qqQQ", "PLTE"}; });
  // The case of the first letter doesn't settle it alone. PLTE is marked critical yet accepted,
  // since beside true colour it is just a hint; tRNS is marked ancillary yet refused above, since
  // skipping it would lose transparency.
  skinkit::Image image;
  std::string error;
  EXPECT_TRUE(skinc::decodePng(ancillary.data(), ancillary.size(), 256, image, error)) << error;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that can't be opened reads as an empty string, not as an error.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const Bytes& bytes) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the bytes are on file
  // before a parser or the compiler opens it.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A folder with the test skin's text and images beside it.
class SkinImages : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/skin-images-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    base_ = readFile(fs::path(PINEFORT_SKINS_DIR) / "test" / "test-distinct.skin");
    writeFile(dir_ / "images" / "a.png", pngfixture::make(rgba(6, 5)));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The number of the first line at or after `from` that holds `needle`.
  int lineOf(const std::string& text, const std::string& needle, std::size_t from = 0) {
    // Counts newlines ahead of the match, always from the start of the text even when the search
    // starts at from, because errors number lines over the whole file.
    int n = 1;
    for (std::size_t i = 0; i < text.find(needle, from); ++i) n += text[i] == '\n';
    return n;
  }
  std::string withSection(const std::string& section) { return base_ + "\n" + section; }

  fs::path dir_;
  std::string base_;
};

TEST_F(SkinImages, SectionsReadTheirPngFromTheSkinsFolder) {
  skinkit::Skin skin;
  skinc::TextError error;
  ASSERT_TRUE(skinc::parseSkinText(withSection("[image caption_active]\nfile = images/a.png\nslice = 2 1 3 4\n"
                                               "[image push_button_disabled]\nfile = ./images/a.png\n"),
                                   dir_.string(), skin, error))
      << error.line << ": " << error.message;
  // Four different insets would expose a swapped order. Top 1 + bottom 4 equals the height of 5,
  // so insets may use up the image completely.
  const skinkit::SliceImage& caption = skin.look.slice(SlicePart::CaptionActive);
  ASSERT_EQ(caption.image.width, 6);
  EXPECT_EQ(caption.image.height, 5);
  EXPECT_EQ(caption.left, 2);
  EXPECT_EQ(caption.top, 1);
  EXPECT_EQ(caption.right, 3);
  EXPECT_EQ(caption.bottom, 4);
  const skinkit::SliceImage& disabled = skin.look.slice(SlicePart::PushButtonDisabled);
  EXPECT_EQ(disabled.image, caption.image);
  EXPECT_EQ(disabled.left + disabled.top + disabled.right + disabled.bottom, 0) << "no slice: all stretched";
  EXPECT_TRUE(skin.look.slice(SlicePart::FrameActive).empty());
}

TEST_F(SkinImages, ErrorsNameTheLineAndTheFile) {
  const Bytes whole = pngfixture::make(rgba(6, 5));
  // The signature and IHDR up to its CRC take 29 bytes, so 30 end the file one byte into that CRC.
  writeFile(dir_ / "images" / "cut.png", Bytes(whole.begin(), whole.begin() + 30));
  writeFile(dir_ / "outside.png", pngfixture::make(rgba(2, 2)));
  struct Case {
    const char* what;
    const char* section;
    const char* errorLine;  // the line the error names
    const char* message;
  };
  // A fault of the section as a whole, such as a missing file key, is reported at its header; a
  // bad value is reported at its own key. Insets that don't fit belong to the slice line: 3 + 4 =
  // 7 exceeds the width of 6, and 5 + 1 = 6 the height of 5.
  const Case cases[] = {
      {"unknown part", "[image title]\nfile = images/a.png\n", "[image title]", "unknown image 'title'"},
      {"no file", "[image caption_active]\nslice = 0 0 0 0\n", "[image caption_active]", "lacks 'file'"},
      {"unknown key", "[image frame_active]\nfile = images/a.png\ntile = yes\n", "tile", "unknown key"},
      {"absolute path", "[image frame_active]\nfile = /etc/passwd\n", "file", "inside the skin's folder"},
      {"a drive letter", "[image frame_active]\nfile = C:images/a.png\n", "file", "inside the skin's folder"},
      {"a way out", "[image frame_active]\nfile = images/../../outside.png\n", "file", "no '..'"},
      {"a way out, backslashed", "[image frame_active]\nfile = ..\\outside.png\n", "file", "no '..'"},
      {"no such file", "[image frame_active]\nfile = images/none.png\n", "file", "images/none.png: cannot read"},
      {"a damaged PNG", "[image frame_active]\nfile = images/cut.png\n", "file", "images/cut.png: the file ends"},
      {"three insets", "[image caption_button]\nfile = images/a.png\nslice = 1 1 1\n", "slice",
       "'left top right bottom'"},
      {"five insets", "[image caption_button]\nfile = images/a.png\nslice = 1 1 1 1 1\n", "slice",
       "'left top right bottom'"},
      {"an inset over 255", "[image caption_button]\nfile = images/a.png\nslice = 256 0 0 0\n", "slice",
       "between 0 and 255"},
      {"not a number", "[image caption_button]\nfile = images/a.png\nslice = 1 x 1 1\n", "slice",
       "not a whole number"},
      {"insets wider than the image", "[image caption_button]\nfile = images/a.png\nslice = 3 0 4 0\n", "slice",
       "do not fit the 6 x 5 image"},
      {"insets taller than the image", "[image caption_button]\nfile = images/a.png\nslice = 0 5 0 1\n", "slice",
       "do not fit"},
  };
  for (const Case& c : cases) {
    const std::string text = withSection(c.section);
    skinkit::Skin skin;
    // A failed parse must leave the caller's skin alone, and this name would show a change.
    skin.name = "untouched";
    skinc::TextError error;
    EXPECT_FALSE(skinc::parseSkinText(text, dir_.string(), skin, error)) << c.what;
    EXPECT_EQ(skin.name, "untouched") << c.what;
    // The section is the tail of the text. Searching from there keeps an earlier match in the base
    // skin from giving the wrong line.
    const std::size_t section = text.size() - std::string(c.section).size();
    EXPECT_EQ(error.line, lineOf(text, c.errorLine, section)) << c.what;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.message;
  }
}

pngfixture::PngPicture opaque(std::uint32_t w, std::uint32_t h, std::function<std::uint32_t(std::uint32_t row)> rgb) {
  pngfixture::PngPicture s = rgba(w, h);
  for (std::uint32_t i = 0; i < w * h; ++i) {
    const std::uint32_t c = rgb(i / w);
    // PNG stores red, green, blue, alpha in that order. Alpha FF makes premultiplying a no-op, so
    // the contrast check sees exactly the colour asked for.
    s.samples[i * 4] = static_cast<std::uint8_t>(c >> 16);
    s.samples[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
    s.samples[i * 4 + 2] = static_cast<std::uint8_t>(c);
    s.samples[i * 4 + 3] = 0xFF;
  }
  return s;
}

TEST_F(SkinImages, ContrastIsJudgedOnTheImagesCentre) {
  // The test skin's yellow title is hard to read on its red caption, its dark
  // red button label easy on the green face, hard on the blue hot face.
  writeFile(dir_ / "images" / "black.png", pngfixture::make(opaque(2, 2, [](auto) { return 0x000000u; })));
  writeFile(dir_ / "images" / "white.png", pngfixture::make(opaque(2, 2, [](auto) { return 0xFFFFFFu; })));
  // Black between yellow top and bottom rows: dark in the centre, olive on average.
  writeFile(dir_ / "images" / "framed.png",
            pngfixture::make(opaque(4, 4, [](std::uint32_t row) { return row == 0 || row == 3 ? 0xFFFF00u : 0u; })));
  auto problems = [&](const std::string& sections) {
    skinkit::Skin skin;
    skinc::TextError error;
    EXPECT_TRUE(skinc::parseSkinText(withSection(sections), dir_.string(), skin, error)) << error.message;
    std::string all;
    for (const std::string& p : skinc::contrastProblems(skin)) all += p + "\n";
    return all;
  };
  const std::string plain = problems("");
  EXPECT_NE(plain.find("caption_text_active on the active caption"), std::string::npos) << plain;
  // The colon ends the name; without it this would also match the button_face_hot line.
  EXPECT_EQ(plain.find("button_text on button_face:"), std::string::npos) << plain;
  EXPECT_NE(plain.find("button_text on button_face_hot:"), std::string::npos) << plain;

  // Insets of 1 at top and bottom leave rows 1 and 2 of the framed image as its centre, both
  // black, so the yellow title becomes readable.
  const std::string dressed = problems(
      "[image caption_active]\nfile = images/framed.png\nslice = 0 1 0 1\n"
      "[image push_button]\nfile = images/black.png\n[image push_button_hot]\nfile = images/white.png\n");
  EXPECT_EQ(dressed.find("caption_text_active on the active caption"), std::string::npos) << dressed;
  EXPECT_NE(dressed.find("button_text on button_face: 1.92:1"), std::string::npos) << dressed;
  EXPECT_EQ(dressed.find("button_text on button_face_hot:"), std::string::npos) << "its own, white image";
  // The pressed and disabled faces have no image here and are judged on the resting button's black
  // one, hence the same 1.92 for the same text.
  EXPECT_NE(dressed.find("button_text on button_face_pressed: 1.92:1"), std::string::npos) << "the black one";
  EXPECT_NE(dressed.find("button_text_disabled on button_face_disabled: 4.09:1"), std::string::npos) << dressed;

  // Averaged over the whole image, the yellow rows would hide the title again.
  const std::string whole = problems("[image caption_active]\nfile = images/framed.png\n");
  EXPECT_NE(whole.find("caption_text_active on the active caption"), std::string::npos) << whole;
}

class SkincImages : public SkinImages {
 protected:
  int run(const std::string& args) {
    const std::string command = std::string(PINEFORT_SKINC_EXE) + " " + args + " 2>" + (dir_ / "stderr").string();
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code. A compiler ended by a signal gives -1,
    // which can't be taken for its own 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(SkincImages, StoresImagesCompressedInAVersionFourFile) {
  pngfixture::PngPicture big = rgba(64, 32);
  // A row is 64 * 4 = 256 bytes, so i / 256 is the row number: every row is one opaque grey, which
  // compresses well.
  for (std::size_t i = 0; i < big.samples.size(); ++i) big.samples[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i / 256);
  writeFile(dir_ / "images" / "big.png", pngfixture::make(big));
  const std::string text = withSection("[image frame_active]\nfile = images/big.png\nslice = 8 8 8 8\n");
  std::ofstream(dir_ / "sliced.skin", std::ios::binary) << text;
  ASSERT_EQ(run("--any-contrast " + (dir_ / "sliced.skin").string() + " " + (dir_ / "sliced.skn").string()), 0)
      << readFile(dir_ / "stderr");
  const std::string bytes = readFile(dir_ / "sliced.skn");
  ASSERT_GT(bytes.size(), 12u);
  EXPECT_EQ(bytes[4], skinkit::format::kVersionSlices);
  skinkit::Skin back, parsed;
  skinc::TextError error;
  ASSERT_EQ(skinkit::readSkin(bytes.data(), bytes.size(), "", back), skinkit::ReadError::None);
  ASSERT_TRUE(skinc::parseSkinText(text, dir_.string(), parsed, error));
  EXPECT_EQ(back, parsed);
  // The raw pixels alone take 64 * 32 * 4 = 8192 bytes; the whole file has to stay below 2048.
  EXPECT_LT(bytes.size(), 64u * 32 * 4 / 4) << "the image is stored compressed";
  std::vector<std::string> tags;  // each chunk's tag, a DEFL chunk's with the tag it holds
  // A chunk is a 4-byte tag, a 4-byte length and the body; a DEFL body begins with the tag of the
  // chunk inside. Requiring 12 bytes keeps that inner tag within the file.
  for (std::size_t at = skinkit::format::kHeaderSize; at + 12 <= bytes.size();) {
    const std::string tag = bytes.substr(at, 4);
    tags.push_back(tag == "DEFL" ? tag + ":" + bytes.substr(at + 8, 4) : tag);
    // The length is little-endian and its low three bytes are enough for this small file. The
    // casts matter where char is signed: a byte of 0x80 or more would otherwise turn negative and
    // spoil the sum.
    at += 8 + (std::uint8_t(bytes[at + 4]) | std::uint8_t(bytes[at + 5]) << 8 | std::uint8_t(bytes[at + 6]) << 16);
  }
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "DEFL:SLIC"), 1);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "SLIC"), 0);

  // A bad image: <file>:<line>: <message>, and no output.
  writeFile(dir_ / "images" / "big.png", Bytes(10, 0));
  // The first run's output has to go, or the checks below could not tell whether the failed run
  // wrote one.
  fs::remove(dir_ / "sliced.skn");
  EXPECT_EQ(run((dir_ / "sliced.skin").string() + " " + (dir_ / "sliced.skn").string()), 1);
  const std::string expected =
      (dir_ / "sliced.skin").string() + ":" + std::to_string(lineOf(text, "file = images/big.png")) +
      ": images/big.png: not a PNG file";
  EXPECT_NE(readFile(dir_ / "stderr").find(expected), std::string::npos) << readFile(dir_ / "stderr");
  EXPECT_FALSE(fs::exists(dir_ / "sliced.skn"));
  EXPECT_FALSE(fs::exists(dir_ / "sliced.skn.tmp"));
}

}  // namespace
