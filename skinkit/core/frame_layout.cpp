#include "skinkit/frame_layout.h"

#include <algorithm>

namespace skinkit::frame {
namespace {

// The part of `r` inside `bounds`; an all-zero rectangle when none is.
Rect intersect(const Rect& r, const Rect& bounds) {
  const Rect common{std::max(r.left, bounds.left), std::max(r.top, bounds.top), std::min(r.right, bounds.right),
                    std::min(r.bottom, bounds.bottom)};
  return common.empty() ? Rect{} : common;
}

}  // namespace

int scaleToDpi(int value96, int dpi) {
  if (dpi <= 0) dpi = 96;
  return (value96 * dpi + 48) / 96;
}

ScaledMetrics scaleMetrics(const FrameMetrics& m, int dpi) {
  ScaledMetrics s;
  s.border = scaleToDpi(m.borderWidth, dpi);
  s.caption = std::max(scaleToDpi(m.captionHeight, dpi), s.border);
  s.buttonWidth = scaleToDpi(m.buttonWidth, dpi);
  s.buttonHeight = std::min(scaleToDpi(m.buttonHeight, dpi), s.caption);
  s.buttonSpacing = scaleToDpi(m.buttonSpacing, dpi);
  s.iconSize = std::min(scaleToDpi(m.iconSize, dpi), s.caption);
  s.padding = scaleToDpi(6, dpi);
  s.resizeGrip = std::max(scaleToDpi(16, dpi), s.border);
  return s;
}

FrameLayout layoutFrame(int width, int height, const ScaledMetrics& m, const FrameStyle& style, const Rect* visible) {
  FrameLayout l;
  l.width = std::max(width, 0);
  l.height = std::max(height, 0);
  Rect area{0, 0, l.width, l.height};
  int border = m.border;
  if (style.maximised && visible && !visible->empty()) {
    area = {std::clamp(visible->left, 0, l.width), std::clamp(visible->top, 0, l.height),
            std::clamp(visible->right, 0, l.width), std::clamp(visible->bottom, 0, l.height)};
    border = 0;
  }
  const int captionBottom = std::min(area.top + m.caption, area.bottom);
  l.caption = {area.left, area.top, area.right, captionBottom};

  // The client area never turns inside out, however small the window.
  l.client.left = area.left + std::min(border, area.width() / 2);
  l.client.right = std::max(area.right - border, l.client.left);
  l.client.top = captionBottom;
  l.client.bottom = std::max(area.bottom - border, l.client.top);

  // Caption buttons from the right edge: close, maximise, minimise.
  const int buttonTop = area.top + std::max((m.caption - m.buttonHeight) / 2, 0);
  int right = area.right - border;
  auto place = [&](CaptionButton b, bool present) {
    if (!present) return;
    l.buttons[static_cast<std::size_t>(b)] = {right - m.buttonWidth, buttonTop, right, buttonTop + m.buttonHeight};
    right -= m.buttonWidth + m.buttonSpacing;
  };
  place(CaptionButton::Close, style.systemMenu);
  place(CaptionButton::Maximise, style.systemMenu && style.maximiseBox);
  place(CaptionButton::Minimise, style.systemMenu && style.minimiseBox);

  int left = area.left + border + m.padding;
  if (style.systemMenu && style.icon) {
    const int top = area.top + std::max((m.caption - m.iconSize) / 2, 0);
    l.icon = {left, top, left + m.iconSize, top + m.iconSize};
    left += m.iconSize + m.padding;
  }
  const int titleRight = right - m.padding;
  l.title = {left, area.top, std::max(titleRight, left), captionBottom};

  // A window narrower or lower than its caption parts keeps only what fits
  // in its caption band: every part lies inside the window, or is empty.
  for (Rect& button : l.buttons) button = intersect(button, l.caption);
  l.icon = intersect(l.icon, l.caption);
  l.title = intersect(l.title, l.caption);
  return l;
}

HitArea hitTest(const FrameLayout& l, const ScaledMetrics& m, const FrameStyle& style, int x, int y) {
  if (x < 0 || y < 0 || x >= l.width || y >= l.height) return HitArea::Nowhere;
  if (l.client.contains(x, y)) return HitArea::Client;

  const bool onEdge = x < m.border || x >= l.width - m.border || y < m.border || y >= l.height - m.border;
  if (onEdge && !style.maximised) {
    if (!style.resizable) return HitArea::Border;
    const int g = m.resizeGrip;
    const bool left = x < g, right = x >= l.width - g, top = y < g, bottom = y >= l.height - g;
    if (top && left) return HitArea::TopLeft;
    if (top && right) return HitArea::TopRight;
    if (bottom && left) return HitArea::BottomLeft;
    if (bottom && right) return HitArea::BottomRight;
    if (x < m.border) return HitArea::Left;
    if (x >= l.width - m.border) return HitArea::Right;
    if (y < m.border) return HitArea::Top;
    return HitArea::Bottom;
  }

  if (l.caption.contains(x, y)) {
    if (l.button(CaptionButton::Close).contains(x, y)) return HitArea::Close;
    if (l.button(CaptionButton::Maximise).contains(x, y)) return HitArea::Maximise;
    if (l.button(CaptionButton::Minimise).contains(x, y)) return HitArea::Minimise;
    if (!l.icon.empty() && x < l.icon.right + m.padding / 2 && x >= l.icon.left - m.padding / 2)
      return HitArea::SystemMenu;
    return HitArea::Caption;
  }
  return HitArea::Border;
}

CaptionButton buttonOf(HitArea area) {
  switch (area) {
    case HitArea::Minimise: return CaptionButton::Minimise;
    case HitArea::Maximise: return CaptionButton::Maximise;
    case HitArea::Close: return CaptionButton::Close;
    default: return CaptionButton::Count;
  }
}

}  // namespace skinkit::frame
