#include "skinc/skin_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using skinkit::Paint;

// A complete, valid text skin, one line per element so cases can edit it.
std::vector<std::string> baseLines() {
  std::vector<std::string> lines = {"# test", "name = Base", "", "[palette]"};
  for (std::size_t i = 0; i < skinkit::kPaintCount; ++i) {
    const char* key = skinc::paintKey(static_cast<Paint>(i));
    lines.push_back(std::string(key) + " = #" + (i == 0 ? "A0B0C0" : "101010"));
  }
  lines.push_back("glyph_hot = @caption_active_top");
  lines.erase(lines.begin() + 4 + static_cast<long>(Paint::GlyphHot));  // replaced by the reference above
  for (const char* l : {"", "[metrics]", "border_width = 3", "caption_height = 26", "button_height = 20",
                        "title_bold = yes", "", "[glyph close]", "shape = cross", "size = 6 x 6", "stroke = 1.5",
                        "", "[glyph minimise]", "shape = bar", "size = 6 x 6", "stroke = 2", "align = middle", "",
                        "[glyph maximise]", "row = #..#", "row = :+*#", "", "[glyph restore]", "shape = boxes",
                        "size = 8 x 8", "", "[texture]", "size = 3 x 4", "top = #ffffff 50%",
                        "bottom = #000000 0%", "noise = 10", "seed = 5"})
    lines.push_back(l);
  return lines;
}

std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

int lineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i) + 1;
  ADD_FAILURE() << "no line starts with " << prefix;
  return -1;
}

TEST(SkinText, ParsesEverySection) {
  skinkit::Skin skin;
  skinc::TextError error;
  ASSERT_TRUE(skinc::parseSkinText(join(baseLines()), skin, error)) << error.line << ": " << error.message;
  EXPECT_EQ(skin.name, "Base");
  EXPECT_EQ(skin.colour(Paint::CaptionActiveTop), 0xA0B0C0u);
  EXPECT_EQ(skin.colour(Paint::Text), 0x101010u);
  EXPECT_EQ(skin.colour(Paint::GlyphHot), 0xA0B0C0u);  // @reference
  EXPECT_EQ(skin.metrics.borderWidth, 3);
  EXPECT_EQ(skin.metrics.captionHeight, 26);
  EXPECT_EQ(skin.metrics.buttonHeight, 20);
  EXPECT_EQ(skin.metrics.buttonWidth, skinkit::FrameMetrics{}.buttonWidth);  // default
  EXPECT_EQ(skin.metrics.titleBold, 1);

  const skinkit::Glyph& art = skin.glyphs[static_cast<int>(skinkit::GlyphId::Maximise)];
  EXPECT_EQ(art.width, 4);
  EXPECT_EQ(art.height, 2);
  EXPECT_EQ(art.coverage, (std::vector<std::uint8_t>{255, 0, 0, 255, 64, 128, 192, 255}));

  const skinkit::Glyph& cross = skin.glyphs[static_cast<int>(skinkit::GlyphId::Close)];
  ASSERT_EQ(cross.coverage.size(), 36u);
  EXPECT_GT(cross.coverage[1 * 6 + 1], 200);  // on the diagonals
  EXPECT_GT(cross.coverage[2 * 6 + 3], 200);
  EXPECT_EQ(cross.coverage[0 * 6 + 3], 0);  // the middle of the top edge is empty
  const skinkit::Glyph& bar = skin.glyphs[static_cast<int>(skinkit::GlyphId::Minimise)];
  EXPECT_EQ(bar.coverage[0], 0);
  EXPECT_EQ(bar.coverage[2 * 6], 255);     // the two middle rows
  EXPECT_EQ(bar.coverage[3 * 6], 255);
  EXPECT_EQ(bar.coverage[4 * 6], 0);

  const skinkit::Image& t = skin.captionTexture;
  ASSERT_EQ(t.width, 3);
  ASSERT_EQ(t.height, 4);
  ASSERT_EQ(t.pixels.size(), 12u);
  for (std::uint32_t p : t.pixels) {
    const std::uint32_t a = p >> 24;
    EXPECT_LE((p >> 16) & 0xFF, a);
    EXPECT_LE(p & 0xFF, a);
  }
  EXPECT_GT(t.pixels[0] >> 24, t.pixels[9] >> 24);  // alpha falls from top to bottom
}

struct BadText {
  const char* what;
  const char* findPrefix;   // the line to edit ("" appends)
  const char* replacement;  // nullptr deletes the line
  const char* errorLinePrefix;  // the line the error must name (nullptr: line 0)
  const char* message;      // part of the message
};

TEST(SkinText, ErrorsNameTheLine) {
  const BadText cases[] = {
      {"bad colour", "text =", "text = #12345", "text =", "not a colour"},
      {"bad hex digit", "text =", "text = #12345g", "text =", "not a colour"},
      {"unknown palette key", "text =", "txt = #123456", "txt =", "unknown key"},
      {"missing palette key", "focus_ring", nullptr, "[palette]", "lacks 'focus_ring'"},
      {"duplicate key", "border_width", "caption_height = 30", "caption_height = 26", "given twice"},
      {"reference to an unknown entry", "glyph_hot", "glyph_hot = @nothing", "glyph_hot", "no palette entry"},
      {"reference before definition", "caption_active_top", "caption_active_top = @text", "caption_active_top",
       "must be given above"},
      {"not a key-value line", "title_bold", "just some words", "just some words", "expected 'key = value'"},
      {"empty value", "title_bold", "title_bold =", "title_bold", "has no value"},
      {"bad bool", "title_bold", "title_bold = maybe", "title_bold", "yes or no"},
      {"metric not a number", "border_width", "border_width = 3px", "border_width", "not a whole number"},
      {"metric out of range", "caption_height", "caption_height = 200", "caption_height", "between 8 and 96"},
      {"caption not above the border", "border_width", "border_width = 30", "caption_height", "must exceed"},
      {"button taller than the caption", "button_height", "button_height = 27", "button_height",
       "must not exceed"},
      {"unknown shape", "shape = cross", "shape = star", "shape = star", "unknown shape"},
      {"bad align", "align", "align = left", "align", "bottom, middle or top"},
      {"shape without a size", "size = 6 x 6", nullptr, "[glyph close]", "lacks 'size'"},
      {"bad size", "size = 6 x 6", "size = 6 by 6", "size = 6 by 6", "width x height"},
      {"glyph too big", "size = 6 x 6", "size = 65 x 6", "size = 65", "between 1 and 64"},
      {"stroke out of range", "stroke", "stroke = 0", "stroke", "between"},
      {"ragged rows", "row = :+*#", "row = :+*", "row = :+*", "4 characters wide"},
      {"bad coverage character", "row = :+*#", "row = :+x#", "row = :+x#", "not a coverage character"},
      {"rows and shape together", "row = #..#", "shape = cross", "row = :+*#", "not both"},
      {"unknown glyph", "[glyph restore]", "[glyph help]", "[glyph help]", "unknown glyph"},
      {"section twice", "[glyph restore]", "[glyph  maximise]", "[glyph  maximise]", "appears twice"},
      {"unknown section", "[texture]", "[colours]", "[colours]", "unknown section"},
      {"unclosed header", "[texture]", "[texture", "[texture", "must end with ']'"},
      {"texture over the pixel limit", "size = 3 x 4", "size = 1024 x 256", "size = 1024", "at most 65536"},
      {"alpha without percent", "top =", "top = #ffffff 50", "top =", "percentage"},
      {"bad grain", "seed", "grain = diagonal", "grain", "none, horizontal or vertical"},
      {"no name", "name =", nullptr, nullptr, "lacks 'name'"},
  };
  for (const BadText& c : cases) {
    std::vector<std::string> lines = baseLines();
    const int at = lineStarting(lines, c.findPrefix) - 1;
    ASSERT_GE(at, 0) << c.what;
    if (c.replacement) lines[at] = c.replacement;
    else lines.erase(lines.begin() + at);
    skinkit::Skin skin;
    skin.name = "untouched";
    skinc::TextError error;
    EXPECT_FALSE(skinc::parseSkinText(join(lines), skin, error)) << c.what;
    EXPECT_EQ(skin.name, "untouched") << c.what;
    EXPECT_EQ(error.line, c.errorLinePrefix ? lineStarting(lines, c.errorLinePrefix) : 0) << c.what;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.message;
  }
}

TEST(SkinText, MissingSectionsAreReportedForTheFile) {
  std::vector<std::string> lines = baseLines();
  const int at = lineStarting(lines, "[glyph restore]") - 1;
  lines.resize(static_cast<std::size_t>(at));
  skinkit::Skin skin;
  skinc::TextError error;
  EXPECT_FALSE(skinc::parseSkinText(join(lines), skin, error));
  EXPECT_EQ(error.line, 0);
  EXPECT_NE(error.message.find("[glyph restore]"), std::string::npos) << error.message;

  EXPECT_FALSE(skinc::parseSkinText("name = x\n", skin, error));
  EXPECT_NE(error.message.find("[palette]"), std::string::npos) << error.message;
  EXPECT_FALSE(skinc::parseSkinText("", skin, error));
}

TEST(SkinText, AcceptsCommentsBlanksCrlfAndABom) {
  std::string text = "\xEF\xBB\xBF";
  for (const std::string& l : baseLines()) text += "  " + l + "\r\n; a comment\r\n\r\n";
  skinkit::Skin fromCrlf, fromPlain;
  skinc::TextError error;
  ASSERT_TRUE(skinc::parseSkinText(text, fromCrlf, error)) << error.line << ": " << error.message;
  ASSERT_TRUE(skinc::parseSkinText(join(baseLines()), fromPlain, error));
  EXPECT_EQ(fromCrlf, fromPlain);
}

}  // namespace
