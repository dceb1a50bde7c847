// The layout blob reader against good and damaged blobs, and the layout
// compiler against the program's own description.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/window_layout.h"
#include "base/byte_writer.h"
#include "layoutc/layout_text.h"

namespace shell {
namespace {

WindowLayout sampleLayout() {
  WindowLayout w;
  w.name = "MainWindow";
  w.title = "\xe6\x9d\xbe\xe6\x9e\x9c\xe5\xa0\xa1";  // 松果堡
  w.width = 1027;
  w.height = 688;
  w.style = 0x02CA0000;
  w.iconId = 1;
  ControlLayout button;
  button.kind = ControlKind::Button;
  button.name = "b";
  button.id = 7;
  button.left = 8, button.top = 8, button.width = 80, button.height = 32;
  button.caption = "go";
  button.font = {"face", 16, 700, 0, 1};
  ControlLayout pane;
  pane.kind = ControlKind::BrowserPane;
  pane.name = "p";
  pane.settings = {1, 2, 3};
  w.controls = {button, pane};
  w.bindings = {{"MainWindow", "created", "onMainWindowCreated"}};
  return w;
}

TEST(WindowLayout, RoundTripKeepsEveryField) {
  const WindowLayout in = sampleLayout();
  const std::vector<std::uint8_t> blob = writeLayout(in);
  WindowLayout out;
  ASSERT_EQ(readLayout(blob.data(), blob.size(), out), LayoutError::None);
  EXPECT_EQ(writeLayout(out), blob);
  EXPECT_EQ(out.title, in.title);
  ASSERT_EQ(out.controls.size(), 2u);
  EXPECT_EQ(out.controls[0].font.weight, 700);
  EXPECT_EQ(out.controls[1].settings, in.controls[1].settings);
  EXPECT_EQ(out.bindings[0].handler, "onMainWindowCreated");
}

TEST(WindowLayout, EveryTruncationFailsAndLeavesTheOutputAlone) {
  const std::vector<std::uint8_t> blob = writeLayout(sampleLayout());
  for (std::size_t n = 0; n < blob.size(); ++n) {
    WindowLayout out;
    out.name = "untouched";
    const LayoutError e = readLayout(blob.data(), n, out);
    EXPECT_NE(e, LayoutError::None) << "cut at " << n;
    EXPECT_EQ(out.name, "untouched") << "cut at " << n;
  }
  WindowLayout out;
  EXPECT_EQ(readLayout(nullptr, 100, out), LayoutError::Truncated);
}

TEST(WindowLayout, DamagedBlobs) {
  const std::vector<std::uint8_t> good = writeLayout(sampleLayout());
  const auto patched = [&](std::size_t at, std::uint32_t v) {
    std::vector<std::uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  const std::size_t nameLength = 8;  // after magic and version
  const std::size_t firstControl = 8 + 4 + 10 + 4 + 9 + 5 * 4 + 4;  // after the control count
  struct Case {
    const char* what;
    std::vector<std::uint8_t> blob;
    LayoutError expected;
  } cases[] = {
      {"bad magic", patched(0, 0x594C4658), LayoutError::BadMagic},
      {"version 2", patched(4, 2), LayoutError::UnsupportedVersion},
      {"version 0", patched(4, 0), LayoutError::UnsupportedVersion},
      {"text length past the end", patched(nameLength, 0x7FFFFFF0), LayoutError::Corrupt},
      {"text length just past the end", patched(nameLength, static_cast<std::uint32_t>(good.size())),
       LayoutError::Truncated},
      {"negative text length", patched(nameLength, 0xFFFFFFFF), LayoutError::Corrupt},
      {"absurd control count", patched(firstControl - 4, 100000), LayoutError::Corrupt},
      {"unknown control kind", patched(firstControl, 9), LayoutError::Corrupt},
      {"trailing bytes", [&] { auto b = good; b.push_back(0); return b; }(), LayoutError::Corrupt},
  };
  for (const Case& c : cases) {
    WindowLayout out;
    EXPECT_EQ(readLayout(c.blob.data(), c.blob.size(), out), c.expected) << c.what;
  }
}

TEST(LayoutText, TheProgramsDescriptionCompilesToTheWindowItDescribes) {
  std::ifstream in(PINEFORT_LAYOUT_SOURCE);
  std::stringstream text;
  text << in.rdbuf();
  WindowLayout w;
  std::string error;
  ASSERT_TRUE(layoutc::parseLayoutText(text.str(), {}, w, error)) << error;
  EXPECT_EQ(w.name, "MainWindow");
  EXPECT_EQ(w.title, "\xe6\x9d\xbe\xe6\x9e\x9c\xe5\xa0\xa1\xe6\xa1\x8c\xe9\x9d\xa2\xe7\x89\x88");  // 松果堡桌面版
  EXPECT_EQ(w.width, 1027);
  EXPECT_EQ(w.height, 688);
  EXPECT_EQ(w.style, 0x02000000u | 0x00C00000u | 0x00080000u | 0x00020000u);
  EXPECT_EQ(w.exStyle, 0u);
  ASSERT_EQ(w.controls.size(), 2u);
  const ControlLayout& button = w.controls[0];
  EXPECT_EQ(button.kind, ControlKind::Button);
  EXPECT_EQ(button.name, "\xe6\x8c\x89\xe9\x92\xae" "1");  // 按钮1
  EXPECT_EQ(button.caption, "\xe5\x88\xb7\xe6\x96\xb0");   // 刷新
  EXPECT_EQ(button.style, 0x00010000u | 0x300u | 0xC00u | 0x2000u);
  EXPECT_EQ(button.font.face, "\xe5\xae\x8b\xe4\xbd\x93");  // 宋体
  EXPECT_EQ(button.font.height, 16);
  EXPECT_EQ(button.font.weight, 700);
  EXPECT_EQ(std::vector<int>({button.left, button.top, button.width, button.height}),
            std::vector<int>({8, 8, 80, 32}));
  const ControlLayout& pane = w.controls[1];
  EXPECT_EQ(pane.kind, ControlKind::BrowserPane);
  EXPECT_EQ(std::vector<int>({pane.left, pane.top, pane.width, pane.height}), std::vector<int>({8, 48, 1008, 600}));
  // version 1, text size 2, offline 0, silent 0, then the address
  ASSERT_GE(pane.settings.size(), 20u);
  EXPECT_EQ(std::vector<std::uint8_t>(pane.settings.begin(), pane.settings.begin() + 16),
            std::vector<std::uint8_t>({1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(w.bindings.size(), 2u);
  EXPECT_EQ(w.bindings[0].handler, "onMainWindowCreated");
  EXPECT_EQ(w.bindings[1].event, "clicked");
}

TEST(LayoutText, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"[window W]\nstyle = WS_NONSENSE\n", "2: unknown style 'WS_NONSENSE'"},
      {"[window W]\nsize = 10\n", "2: expected 2 numbers"},
      {"title = x\n", "1: entry outside a section"},
      {"[window W]\n[slider s]\n", "2: unknown section kind 'slider'"},
      {"[button b]\n", "1: no [window] section"},
      {"[window W]\n[browser p]\naddress = http://\xe6\x9d\xbe.example/pinefort/\n",  // 松
       "3: the address must be ASCII (an IDNA host is written in its xn-- form)"},
  };
  for (const Case& c : cases) {
    WindowLayout w;
    std::string error;
    EXPECT_FALSE(layoutc::parseLayoutText(c.text, {}, w, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace shell
