/*
 * Exercises the skin text parser, the texture maker and the contrast check. Most cases start from
 * baseLines, a skin text that parses, held as a list of lines; a case edits or cuts its own copy,
 * joins it and parses the result. lineStarting turns a prefix into a line number, which serves
 * both to find the line to edit and to say which line an error must name. The expectations lean on
 * the sample's values, on its order and on which line is the first to match a prefix, so a change
 * to the sample can upset several tests at once.
 */
#include "skinc/skin_text.h"

#include "skinc/contrast_check.h"
#include "skinc/texture_gen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using skinkit::Paint;

// A complete, valid text skin, one line per element so cases can edit it.
std::vector<std::string> baseLines() {
  // The palette entries start at index 4, right after these four lines; the erase below counts on
  // that.
  std::vector<std::string> lines = {"# test", "name = Base", "", "[palette]"};
  // Keys come from paintKey in enum order, so a new Paint value enters the sample without an edit
  // here. Entry 0 gets a colour of its own so that a reference to it can be told apart from the
  // #101010 of the others.
  for (std::size_t i = 0; i < skinkit::kPaintCount; ++i) {
    const char* key = skinc::paintKey(static_cast<Paint>(i));
    lines.push_back(std::string(key) + " = #" + (i == 0 ? "A0B0C0" : "101010"));
  }
  // Stands after the whole palette because a reference may only point to an entry given above it.
  lines.push_back("glyph_hot = @caption_active_top");
  // Entry i sits at index 4 + i. If the plain glyph_hot line stayed, the key would be given twice,
  // which the parser rejects.
  lines.erase(lines.begin() + 4 + static_cast<long>(Paint::GlyphHot));  // replaced by the reference above
  // Order matters to the edits below: "size = 6 x 6" stands in both the close and the minimise
  // glyph, and a prefix search finds the close one. There is no button_width line, so that its
  // default can be checked.
  for (const char* l : {"", "[metrics]", "border_width = 3", "caption_height = 26", "button_height = 20",
                        "title_bold = yes", "", "[glyph close]", "shape = cross", "size = 6 x 6", "stroke = 1.5",
                        "", "[glyph minimise]", "shape = bar", "size = 6 x 6", "stroke = 2", "align = middle", "",
                        "[glyph maximise]", "row = #..#", "row = :+*#", "", "[glyph restore]", "shape = boxes",
                        "size = 8 x 8", "", "[texture]", "size = 3 x 4", "top = #ffffff 50%",
                        "bottom = #000000 0%", "noise = 10", "seed = 5", "", "[gradient caption_active]",
                        "direction = horizontal", "stop = 0% #ffffff 40%", "stop = 50% #808080",
                        "stop = 100% #000000 0%", "", "[caption text]", "effect = glow", "offset = 2 -1",
                        "active = #010203", "", "[glyph emboss]", "offset = 0 1", "colour = #ffffff 30%", "",
                        "[frame texture]", "size = 4 x 4", "top = #ffffff 20%", "pattern = wood", "noise = 20"})
    lines.push_back(l);
  return lines;
}

// Each list element becomes one line, so index i in the list is line i + 1 in the parsed text.
std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Gives the 1-based number of the first match, the way the parser counts lines. With no match it
// marks the test as failed but lets it run on, and a caller that subtracts 1 to get an index then
// holds -2, so check the result before indexing.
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

  // This glyph is given as rows: the row length is the width, the number of rows the height. The
  // expected values spell out the characters: '#' is 255, '.' 0, ':' 64, '+' 128 and '*' 192.
  const skinkit::Glyph& art = skin.glyphs[static_cast<int>(skinkit::GlyphId::Maximise)];
  EXPECT_EQ(art.width, 4);
  EXPECT_EQ(art.height, 2);
  EXPECT_EQ(art.coverage, (std::vector<std::uint8_t>{255, 0, 0, 255, 64, 128, 192, 255}));

  // Coverage is stored row by row, so row * 6 + column finds a pixel. Row 2, column 3 lies on the
  // rising diagonal of the 6 x 6 box, where row and column add up to 5.
  const skinkit::Glyph& cross = skin.glyphs[static_cast<int>(skinkit::GlyphId::Close)];
  ASSERT_EQ(cross.coverage.size(), 36u);
  EXPECT_GT(cross.coverage[1 * 6 + 1], 200);  // on the diagonals
  EXPECT_GT(cross.coverage[2 * 6 + 3], 200);
  EXPECT_EQ(cross.coverage[0 * 6 + 3], 0);  // the middle of the top edge is empty
  // A stroke of 2 centred in 6 rows starts at (6 - 2) / 2 = 2, so it fills rows 2 and 3.
  const skinkit::Glyph& bar = skin.glyphs[static_cast<int>(skinkit::GlyphId::Minimise)];
  EXPECT_EQ(bar.coverage[0], 0);
  EXPECT_EQ(bar.coverage[2 * 6], 255);     // the two middle rows
  EXPECT_EQ(bar.coverage[3 * 6], 255);
  EXPECT_EQ(bar.coverage[4 * 6], 0);

  const skinkit::Image& t = skin.captionTexture;
  ASSERT_EQ(t.width, 3);
  ASSERT_EQ(t.height, 4);
  ASSERT_EQ(t.pixels.size(), 12u);
  // Pixels are premultiplied, so no colour channel may exceed the alpha: white at half alpha is
  // stored as about 0x80 in each channel, not 0xFF.
  for (std::uint32_t p : t.pixels) {
    const std::uint32_t a = p >> 24;
    EXPECT_LE((p >> 16) & 0xFF, a);
    EXPECT_LE(p & 0xFF, a);
  }
  // Index 9 is the first pixel of the last row, 3 rows * 3 pixels. Comparing the two ends, where
  // alpha drops from 50% to 0%, leaves room for the noise in between.
  EXPECT_GT(t.pixels[0] >> 24, t.pixels[9] >> 24);  // alpha falls from top to bottom

  // Percentages become 0 to 255, rounded to the nearest: a stop at 50% is 127.5 and lands on 128,
  // and 40% alpha is 102, or 0x66.
  const skinkit::Gradient& g = skin.look.overlay(skinkit::Surface::CaptionActive);
  EXPECT_EQ(g.direction, skinkit::GradientDirection::Horizontal);
  ASSERT_EQ(g.stops.size(), 3u);
  EXPECT_EQ(g.stops[0].position, 0);
  EXPECT_EQ(g.stops[0].argb, 0x66FFFFFFu);  // 40%
  EXPECT_EQ(g.stops[1].position, 128);
  EXPECT_EQ(g.stops[1].argb, 0xFF808080u);  // no alpha: opaque
  EXPECT_EQ(g.stops[2].position, 255);
  // The sample has no gradient section for this surface, and that must leave the overlay empty
  // rather than fail.
  EXPECT_TRUE(skin.look.overlay(skinkit::Surface::CaptionInactive).empty());
  EXPECT_EQ(skin.look.captionText.kind, skinkit::TextEffectKind::Glow);
  EXPECT_EQ(skin.look.captionText.dx, 2);
  EXPECT_EQ(skin.look.captionText.dy, -1);
  EXPECT_EQ(skin.look.captionText.inactive, 0x010203u);  // as active
  // 30% of 255 is 76.5, rounded up to 77, or 0x4D.
  EXPECT_EQ(skin.look.glyphEmboss.argb, 0x4DFFFFFFu);
  EXPECT_EQ(skin.look.frameTexture.width, 4);
  EXPECT_EQ(skin.look.frameTexture.pixels.size(), 16u);
}

TEST(SkinText, EveryPatternTilesAndStaysPremultiplied) {
  for (const char* pattern : {"noise", "wood", "stone", "linen", "metal", "paper"}) {
    skinc::TextureParams p;
    p.width = 32;
    p.height = 16;
    // With the same alpha at both ends there is no ramp from top to bottom, so the different
    // alphas counted below must come from the grain.
    p.topAlpha = p.bottomAlpha = 60;
    p.noise = 40;
    p.pattern = pattern;
    skinkit::Image a, b;
    ASSERT_TRUE(skinc::makeTexture(p, a)) << pattern;
    // A second call with the same parameters would differ if the generator carried random state
    // from one call to the next.
    ASSERT_TRUE(skinc::makeTexture(p, b));
    EXPECT_EQ(a, b) << pattern << ": the same description makes the same texture";
    std::set<std::uint32_t> alphas;
    for (std::uint32_t px : a.pixels) {
      alphas.insert(px >> 24);
      EXPECT_LE((px >> 16) & 0xFF, px >> 24) << pattern;
    }
    EXPECT_GT(alphas.size(), 4u) << pattern << " has some grain";
  }
  // The pattern name is the one field changed from its default.
  skinc::TextureParams bad;
  bad.pattern = "marble";
  skinkit::Image out;
  EXPECT_FALSE(skinc::makeTexture(bad, out));
}

TEST(SkinText, ContrastCheckNamesEveryHardToReadPairing) {
  skinkit::Skin skin;
  skinc::TextError error;
  ASSERT_TRUE(skinc::parseSkinText(join(baseLines()), skin, error));
  // Everything is #101010 on #101010 except the caption top: nearly every pairing fails.
  const std::vector<std::string> problems = skinc::contrastProblems(skin);
  // A lower bound, so new pairings can join the check without breaking this; the three texts below
  // pin particular ones.
  EXPECT_GE(problems.size(), 8u);
  auto mentions = [&](const std::string& what) {
    for (const auto& p : problems)
      if (p.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("button_text_disabled on button_face_disabled"));
  EXPECT_TRUE(mentions("caption_text_inactive on the inactive caption"));
  EXPECT_TRUE(mentions("glyph_active on the active caption"));

  struct Pair {
    skinkit::Colour a, b;
    double ratio;
  };
  // The ratios fit the WCAG formula, (lighter + 0.05) / (darker + 0.05) on relative luminance:
  // black and white give 1.05 / 0.05 = 21, and a colour against itself gives 1. The darker colour
  // comes first here, yet the result is not below 1.
  for (const Pair& p : {Pair{0x000000, 0xFFFFFF, 21.0}, Pair{0x777777, 0xFFFFFF, 4.48}, Pair{0x123456, 0x123456, 1.0}})
    EXPECT_NEAR(skinc::contrastRatio(p.a, p.b), p.ratio, 0.01);

  // Black on white everywhere passes; a translucent white ramp over the
  // white caption changes nothing, an opaque black one makes it fail.
  for (std::size_t i = 0; i < skinkit::kPaintCount; ++i) skin.palette[i] = 0xFFFFFF;
  // These are the colours drawn on top; the rest stay white as backgrounds. A new text or glyph
  // colour that the contrast check covers must be added here, or it is white on white and the
  // empty list below no longer holds.
  for (Paint text : {Paint::CaptionTextActive, Paint::CaptionTextInactive, Paint::Text, Paint::ButtonText,
                     Paint::ButtonTextDisabled, Paint::GlyphActive, Paint::GlyphInactive, Paint::GlyphHot})
    skin.palette[static_cast<std::size_t>(text)] = 0;
  // Only the texture is dropped. The gradient parsed from the sample is still in the look for the
  // next check.
  skin.captionTexture = {};
  EXPECT_EQ(skinc::contrastProblems(skin), std::vector<std::string>{});
  // The last stop is opaque black, so black caption text at that end has a ratio of 1.
  skin.look.overlays[0].stops = {{0, 0x40FFFFFFu}, {255, 0xFF000000u}};
  // Must stop the test on failure, because the next line reads element 0.
  ASSERT_FALSE(skinc::contrastProblems(skin).empty());
  EXPECT_NE(skinc::contrastProblems(skin)[0].find("caption_text_active on the active caption"), std::string::npos);
}

// One edit to the sample and the error it must cause. The edit hits the first line that starts
// with findPrefix.
struct BadText {
  const char* what;
  const char* findPrefix;   // the line to edit ("" appends)
  const char* replacement;  // nullptr deletes the line
  // Searched for after the edit, so it has to match the changed text: renaming "text" to "txt"
  // needs "txt =" here.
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
      {"bad pattern", "pattern", "pattern = marble", "pattern", "noise, wood, stone"},
      {"unknown gradient surface", "[gradient caption_active]", "[gradient title]", "[gradient title]",
       "unknown gradient"},
      {"bad direction", "direction", "direction = diagonal", "direction", "vertical or horizontal"},
      {"stops falling", "stop = 100%", "stop = 30% #000000", "stop = 30%", "rising order"},
      {"last stop short of 100%", "stop = 100%", "stop = 90% #000000", "stop = 90%", "last at 100%"},
      {"stop without colour", "stop = 50%", "stop = 50%", "stop = 50%", "'<percent> #rrggbb"},
      {"stop position over 100", "stop = 50%", "stop = 150% #808080", "stop = 150%", "between 0 and 100"},
      {"unknown effect", "effect", "effect = blur", "effect", "none, shadow or glow"},
      {"effect offset too far", "offset = 2 -1", "offset = 5 0", "offset = 5", "between -4 and 4"},
      {"effect offset not a pair", "offset = 2 -1", "offset = 2", "offset = 2", "'dx dy'"},
      {"effect without colour", "active = #010203", nullptr, "[caption text]", "lacks 'active'"},
      {"emboss without colour", "colour", nullptr, "[glyph emboss]", "lacks 'colour'"},
      {"no name", "name =", nullptr, nullptr, "lacks 'name'"},
  };
  for (const BadText& c : cases) {
    std::vector<std::string> lines = baseLines();
    const int at = lineStarting(lines, c.findPrefix) - 1;
    // Ends the whole test, not just this case, before a failed search can be used as an index.
    ASSERT_GE(at, 0) << c.what;
    if (c.replacement) lines[at] = c.replacement;
    else lines.erase(lines.begin() + at);
    skinkit::Skin skin;
    // A marker that a failed parse must leave in place, so a caller keeps the name it had.
    skin.name = "untouched";
    skinc::TextError error;
    EXPECT_FALSE(skinc::parseSkinText(join(lines), skin, error)) << c.what;
    EXPECT_EQ(skin.name, "untouched") << c.what;
    // The number is worked out again on the edited lines, since deleting a line moves those below
    // it up by one.
    EXPECT_EQ(error.line, c.errorLinePrefix ? lineStarting(lines, c.errorLinePrefix) : 0) << c.what;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.message;
  }
}

TEST(SkinText, MissingSectionsAreReportedForTheFile) {
  std::vector<std::string> lines = baseLines();
  const int at = lineStarting(lines, "[glyph restore]") - 1;
  // Cuts the restore header and everything after it.
  lines.resize(static_cast<std::size_t>(at));
  skinkit::Skin skin;
  skinc::TextError error;
  EXPECT_FALSE(skinc::parseSkinText(join(lines), skin, error));
  EXPECT_EQ(error.line, 0);
  EXPECT_NE(error.message.find("[glyph restore]"), std::string::npos) << error.message;

  EXPECT_FALSE(skinc::parseSkinText("name = x\n", skin, error));
  // The error object is reused, so this also needs the parser to replace the message left by the
  // call before.
  EXPECT_NE(error.message.find("[palette]"), std::string::npos) << error.message;
  EXPECT_FALSE(skinc::parseSkinText("", skin, error));
}

TEST(SkinText, AcceptsCommentsBlanksCrlfAndABom) {
  // The UTF-8 byte order mark. The indent added below follows it directly, so the first line has
  // both to be skipped before its '#'.
  std::string text = "\xEF\xBB\xBF";
  // Every line, headers and glyph rows included, gets an indent, a CRLF ending, a ';' comment and
  // a blank line after it, so none of these may end a section or count as content.
  for (const std::string& l : baseLines()) text += "  " + l + "\r\n; a comment\r\n\r\n";
  skinkit::Skin fromCrlf, fromPlain;
  skinc::TextError error;
  ASSERT_TRUE(skinc::parseSkinText(text, fromCrlf, error)) << error.line << ": " << error.message;
  ASSERT_TRUE(skinc::parseSkinText(join(baseLines()), fromPlain, error));
  // Compares the whole skins, so a stray '\r' kept in a value such as the name would show up.
  EXPECT_EQ(fromCrlf, fromPlain);
}

}  // namespace
