// Prints the colours that the skin kit's painter gives a skinned window at
// the points asked for: the expectations of the native client's pixel tests,
// computed from the compiled skin file with the shared reader and painter.
//
//   skin_expect <skin.skn> <window width> <window height> <query>...
//   query: frame:<state>:<x>,<y>       state: normal, inactive, hot-close,
//                                      hot-minimise, pressed-close, pressed-minimise
//          button:<w>x<h>:<look>:<x>,<y>   look: normal, hot, pressed, focused, disabled
//          layout   the frame's parts as "<part> <left> <top> <right> <bottom>" lines:
//                   caption, title, icon, client, minimise, maximise, close
// One line per colour query, RRGGBB in hex. Exit 2 on bad usage, 3 on a skin that
// cannot be read.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skinkit/frame_render.h"
#include "skinkit/skin_reader.h"

namespace {

using skinkit::frame::CaptionButton;

skinkit::frame::FrameStyle mainWindowStyle() {
  skinkit::frame::FrameStyle style;
  style.systemMenu = style.minimiseBox = style.icon = true;
  return style;
}

bool captionState(const std::string& name, skinkit::paint::CaptionState& s) {
  if (name == "normal") return true;
  if (name == "inactive") return s.active = false, true;
  if (name == "hot-close") return s.hot = CaptionButton::Close, true;
  if (name == "hot-minimise") return s.hot = CaptionButton::Minimise, true;
  if (name == "pressed-close") return s.pressed = CaptionButton::Close, true;
  if (name == "pressed-minimise") return s.pressed = CaptionButton::Minimise, true;
  return false;
}

bool buttonLook(const std::string& name, skinkit::paint::ButtonLook& look) {
  look.hideFocus = true;
  if (name == "normal") return true;
  if (name == "hot") return look.hot = true, true;
  // A click gives the button the focus, its ring hidden while the mouse is used.
  if (name == "pressed") return look.pushed = look.hot = look.focused = true, true;
  if (name == "focused") return look.focused = true, look.hideFocus = false, true;
  if (name == "disabled") return look.disabled = true, true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: skin_expect <skin.skn> <width> <height> <query>...\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  skinkit::Skin skin;
  if (!in.good() && !in.eof()) return 3;
  if (skinkit::readSkin(bytes.data(), bytes.size(), "", skin) != skinkit::ReadError::None) return 3;
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return 2;
  const int dpi = 96;
  const auto glyphs = skinkit::paint::makeGlyphSet(skin, dpi);
  const auto layout = skinkit::frame::layoutFrame(width, height, skinkit::frame::scaleMetrics(skin.metrics, dpi),
                                                  mainWindowStyle());
  for (int i = 4; i < argc; ++i) {
    char state[32] = {};
    int w = 0, h = 0, x = 0, y = 0;
    std::vector<std::uint32_t> pixels;
    if (std::strcmp(argv[i], "layout") == 0) {
      auto print = [](const char* name, const skinkit::frame::Rect& r) {
        std::printf("%s %d %d %d %d\n", name, r.left, r.top, r.right, r.bottom);
      };
      print("caption", layout.caption);
      print("title", layout.title);
      print("icon", layout.icon);
      print("client", layout.client);
      print("minimise", layout.buttons[static_cast<std::size_t>(CaptionButton::Minimise)]);
      print("maximise", layout.buttons[static_cast<std::size_t>(CaptionButton::Maximise)]);
      print("close", layout.buttons[static_cast<std::size_t>(CaptionButton::Close)]);
    } else if (std::sscanf(argv[i], "frame:%31[a-z-]:%d,%d", state, &x, &y) == 3) {
      skinkit::paint::CaptionState s;
      if (!captionState(state, s)) return 2;
      pixels.assign(static_cast<std::size_t>(width) * height, 0);
      skinkit::paint::PixelCanvas canvas(pixels.data(), width, height, width);
      skinkit::paint::paintCaption(canvas, skin, glyphs, layout, mainWindowStyle(), s);
      skinkit::paint::paintBorders(canvas, skin, layout, s.active);
      skinkit::paint::paintClientBackground(canvas, skin, layout);
      std::printf("%06X\n", canvas.pixel(x, y));
    } else if (std::sscanf(argv[i], "button:%dx%d:%31[a-z]:%d,%d", &w, &h, state, &x, &y) == 5 && w > 0 && h > 0 &&
               w <= 4096 && h <= 4096) {
      skinkit::paint::ButtonLook look;
      if (!buttonLook(state, look)) return 2;
      pixels.assign(static_cast<std::size_t>(w) * h, 0);
      skinkit::paint::PixelCanvas canvas(pixels.data(), w, h, w);
      skinkit::paint::paintButtonFace(canvas, skin, look);
      std::printf("%06X\n", canvas.pixel(x, y));
    } else {
      std::fprintf(stderr, "skin_expect: bad query %s\n", argv[i]);
      return 2;
    }
  }
  return 0;
}
