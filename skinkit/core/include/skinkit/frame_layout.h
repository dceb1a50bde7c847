// Where each part of a skinned window frame lies, and what a point in it hits.
// Pure geometry in window coordinates (0,0 is the window's top-left corner),
// so the Windows code and the unit tests share one definition.
#pragma once

#include <array>
#include <cstdint>

#include "skinkit/skin.h"

namespace skinkit::frame {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The skin's frame sizes at the window's DPI.
struct ScaledMetrics {
  int border = 0;   // left, right and bottom
  int caption = 0;  // top band, top border included
  int buttonWidth = 0;
  int buttonHeight = 0;
  int buttonSpacing = 0;
  int iconSize = 0;
  int padding = 0;     // gap between the icon, the title and the buttons
  int resizeGrip = 0;  // length of the corner zones of a resizable frame
};
ScaledMetrics scaleMetrics(const FrameMetrics& metrics, int dpi);
int scaleToDpi(int value96, int dpi);

// What the window's styles ask for.
struct FrameStyle {
  bool systemMenu = false;  // close button, icon
  bool minimiseBox = false;
  bool maximiseBox = false;
  bool icon = false;       // an icon in the caption (not for modal-frame dialogs)
  bool resizable = false;  // thick frame: edges resize
  bool maximised = false;  // maximise button shows "restore"
};

enum class CaptionButton : std::uint8_t { Minimise, Maximise, Close, Count };
constexpr std::size_t kCaptionButtonCount = static_cast<std::size_t>(CaptionButton::Count);

struct FrameLayout {
  int width = 0, height = 0;  // the whole window
  Rect client;
  Rect caption;  // the full top band
  Rect icon;     // empty when the style has no icon
  Rect title;
  std::array<Rect, kCaptionButtonCount> buttons{};  // empty when absent
  const Rect& button(CaptionButton b) const { return buttons[static_cast<std::size_t>(b)]; }
};
// `visible`: for a maximised window, the part of it on screen (the system
// places a maximised window's edges beyond the work area). The frame then has
// no borders and its caption starts at the top of that part.
// Whatever the size (0 x 0 included), every rectangle of the layout lies
// within the window and none is inside out; the icon, the title and the
// buttons are cut to the caption band, and empty ({}) when nothing is left.
FrameLayout layoutFrame(int width, int height, const ScaledMetrics& metrics, const FrameStyle& style,
                        const Rect* visible = nullptr);

// Mirrors the Windows hit-test codes that the frame answers with.
enum class HitArea : std::uint8_t {
  Nowhere,
  Client,
  Caption,
  SystemMenu,
  Minimise,
  Maximise,
  Close,
  Border,  // fixed frame edge: no resizing
  Left,
  Right,
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};
HitArea hitTest(const FrameLayout& layout, const ScaledMetrics& metrics, const FrameStyle& style, int x, int y);

// The button a hit area belongs to, or Count for none.
CaptionButton buttonOf(HitArea area);

}  // namespace skinkit::frame
