/*
 * Works out the frame's geometry from the window's style, size and DPI, and draws it from caches
 * kept in the window's state. The caption is rendered off screen only when its key differs from
 * the last one, then copied to the window. Plain borders are brush fills; others are rendered into
 * pixel strips that are kept until size, activation or skin generation changes. A full repaint
 * goes through paintFrame(), while hover and press changes copy just one part of the cached
 * caption.
 */
#include "frame_painter.h"

#include <algorithm>

#include "base/win32/unique_handle.h"
#include "close_command.h"
#include "skinkit/frame_render.h"
#include "runtime.h"

namespace skinkit::win32 {
namespace {

using frame::CaptionButton;
using frame::Rect;

// The window's own icons come before its class's, and small before large; the stock application
// icon is the last resort. The handles are borrowed, so nothing here destroys them.
HICON windowIcon(HWND window) {
  for (WPARAM kind : {ICON_SMALL, ICON_SMALL2, ICON_BIG}) {
    if (auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, kind, 0))) return icon;
  }
  if (auto icon = reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICONSM))) return icon;
  if (auto icon = reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICON))) return icon;
  return ::LoadIconW(nullptr, IDI_APPLICATION);
}

// Asking for the icon sends messages to the window, and a key is built on each repaint, so the
// answer is kept until WM_SETICON clears iconValid.
HICON cachedIcon(FrameState& f, HWND window) {
  if (!f.iconValid) {
    f.icon = windowIcon(window);
    f.iconValid = true;
  }
  return f.icon;
}

// Whatever renderCaption() draws from must be in this key. An input left out could change without
// a new rendering, and the old picture would stay on screen.
CaptionKey currentKey(WindowState& s, const FrameGeometry& g) {
  CaptionKey k;
  k.width = g.layout.width;
  k.height = g.layout.caption.bottom;  // rows from the window's top
  k.dpi = g.dpi;
  k.generation = runtime().generation();
  k.active = s.frame.active;
  k.enabled = ::IsWindowEnabled(s.hwnd) != FALSE;
  k.closeEnabled = g.style.systemMenu && closeCommandEnabled(s.hwnd);
  k.maximised = g.style.maximised;
  // While a press is tracked only the pressed button reacts.
  k.hot = s.frame.pressed == CaptionButton::Count ? s.frame.hot : CaptionButton::Count;
  // With the pointer dragged off a pressed button, hot and pressed are both Count, so every button
  // is drawn at rest.
  k.pressed = s.frame.pressedInside ? s.frame.pressed : CaptionButton::Count;
  k.icon = g.style.icon ? cachedIcon(s.frame, s.hwnd) : nullptr;
  // Visibility does not alter the picture, so showing or hiding the window causes no new
  // rendering.
  k.style = ::GetWindowLongW(s.hwnd, GWL_STYLE) & ~WS_VISIBLE;
  k.title = storedWindowText(s.hwnd);
  return k;
}

paint::CaptionState captionState(const CaptionKey& k) {
  paint::CaptionState state;
  state.active = k.active;
  state.enabled = k.enabled;
  state.closeEnabled = k.closeEnabled;
  state.hot = k.hot;
  state.pressed = k.pressed;
  return state;
}

void renderCaption(WindowState& s, const FrameGeometry& g, const CaptionKey& k, SkinGdi& gdi) {
  DibCanvas& canvas = s.frame.caption;
  // A failed resize leaves the canvas released, and ensureCaption() then returns false through
  // valid().
  if (!canvas.resize(k.width, std::max(k.height, 1))) return;
  // The painter writes the background and buttons first; GDI then adds the icon and title over
  // those pixels. GDI calls are batched, hence the flush here and again at the end.
  canvas.beginPixels();
  paint::paintCaption(canvas.pixels(), gdi.skin(), gdi.glyphs(k.dpi), g.layout, g.style, captionState(k));

  // An icon cut by a squeezed caption is left out rather than squashed.
  if (k.icon && !g.layout.icon.empty() && g.layout.icon.width() == g.layout.icon.height()) {
    const Rect& r = g.layout.icon;
    ::DrawIconEx(canvas.dc(), r.left, r.top, k.icon, r.width(), r.height(), 0, nullptr, DI_NORMAL);
  }
  if (!k.title.empty() && !g.layout.title.empty()) {
    base::SelectedObject font(canvas.dc(), gdi.captionFont());
    ::SetBkMode(canvas.dc(), TRANSPARENT);
    const Rect& t = g.layout.title;
    // Passes are shifted by dx and dy, so the clip keeps them inside the title's rectangle.
    // RestoreDC() lifts the clip, which would otherwise cut the next rendering in this lasting DC.
    const int saved = ::SaveDC(canvas.dc());
    ::IntersectClipRect(canvas.dc(), t.left, t.top, t.right, t.bottom);
    for (const paint::TextPass& pass : paint::captionTextPasses(gdi.skin(), k.active)) {
      ::SetTextColor(canvas.dc(), toColorRef(pass.colour));
      RECT text{t.left + pass.dx, t.top + pass.dy, t.right + pass.dx, t.bottom + pass.dy};
      ::DrawTextW(canvas.dc(), k.title.c_str(), static_cast<int>(k.title.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ::RestoreDC(canvas.dc(), saved);
  }
  ::GdiFlush();
  s.frame.captionKey = k;
  s.frame.captionValid = true;
}

// Makes sure the cached caption shows the window as it is now.
bool ensureCaption(WindowState& s, const FrameGeometry& g, SkinGdi& gdi) {
  CaptionKey k = currentKey(s, g);
  if (!s.frame.captionValid || !(s.frame.captionKey == k)) renderCaption(s, g, k, gdi);
  return s.frame.captionValid && s.frame.caption.valid();
}

void fillRect(HDC dc, const Rect& r, HBRUSH brush) {
  if (r.empty()) return;
  RECT rc{r.left, r.top, r.right, r.bottom};
  ::FillRect(dc, &rc, brush);
}

// A shaded or textured frame: the shared painter renders each strip once per
// size, state and skin into its own pixels.
void ensureBorders(WindowState& s, const FrameGeometry& g, SkinGdi& gdi) {
  FrameState& f = s.frame;
  const auto& l = g.layout;
  const unsigned generation = runtime().generation();
  // These fields stand for everything the strips are drawn from; a difference in one renders all
  // strips again.
  if (f.bordersValid && f.bordersWidth == l.width && f.bordersHeight == l.height &&
      f.bordersClientLeft == l.client.left && f.bordersGeneration == generation && f.bordersActive == f.active)
    return;
  const auto strips = paint::borderStrips(l);
  for (std::size_t i = 0; i < strips.size(); ++i) {
    const Rect& r = strips[i];
    std::vector<std::uint32_t>& pixels = f.borderPixels[i];
    // An 8 x 300 strip takes 2400 pixels. An empty strip leaves an empty vector, which keeps the
    // indices in step with borderStrips() for paintFrame().
    pixels.assign(r.empty() ? 0 : static_cast<std::size_t>(r.width()) * r.height(), 0);
    if (pixels.empty()) continue;
    paint::PixelCanvas canvas(pixels.data(), r.width(), r.height(), r.width());
    paint::paintBorderStrip(canvas, gdi.skin(), l, f.active, r);
  }
  f.bordersWidth = l.width;
  f.bordersHeight = l.height;
  f.bordersClientLeft = l.client.left;
  f.bordersGeneration = generation;
  f.bordersActive = f.active;
  f.bordersValid = true;
}

void setStrip(HDC dc, const Rect& r, const std::vector<std::uint32_t>& pixels) {
  // The pixel count must match the rectangle, or SetDIBitsToDevice() would read beyond the vector.
  if (r.empty() || pixels.size() != static_cast<std::size_t>(r.width()) * r.height()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = r.width();
  info.bmiHeader.biHeight = -r.height();  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  ::SetDIBitsToDevice(dc, r.left, r.top, r.width(), r.height(), 0, 0, 0, r.height(), pixels.data(), &info,
                      DIB_RGB_COLORS);
}

}  // namespace

// Reads the text the system holds for the window without sending WM_GETTEXT, so painting does not
// call back into the window procedure.
std::wstring storedWindowText(HWND window) {
  std::wstring text(256, L'\0');
  for (;;) {
    const int got = ::InternalGetWindowText(window, text.data(), static_cast<int>(text.size()));
    // A full buffer may mean a cut title, so only a shorter result is accepted: with 256
    // characters, 254 is taken and 255 tries again with 1024. Growth ends at 65536, the first size
    // past the limit.
    if (got < static_cast<int>(text.size()) - 1 || text.size() >= 32768) {
      text.resize(static_cast<std::size_t>(std::max(got, 0)));
      return text;
    }
    text.resize(text.size() * 4);
  }
}

// Child and minimised windows, and those with scroll bars or a menu bar, keep the system's frame.
bool frameApplies(HWND window) {
  const LONG style = ::GetWindowLongW(window, GWL_STYLE);
  if (style & (WS_CHILD | WS_MINIMIZE | WS_VSCROLL | WS_HSCROLL)) return false;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; a window with only one of them has no
  // caption.
  if ((style & WS_CAPTION) != WS_CAPTION) return false;
  return ::GetMenu(window) == nullptr;
}

FrameGeometry frameGeometry(HWND window, const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  FrameGeometry g;
  g.dpi = windowDpi(window);
  if (SkinGdi* gdi = runtime().gdi()) g.metrics = frame::scaleMetrics(gdi->skin().metrics, g.dpi);
  const LONG style = ::GetWindowLongW(window, GWL_STYLE);
  const LONG exStyle = ::GetWindowLongW(window, GWL_EXSTYLE);
  g.style.systemMenu = (style & WS_SYSMENU) != 0;
  g.style.minimiseBox = (style & WS_MINIMIZEBOX) != 0 && !(exStyle & WS_EX_TOOLWINDOW);
  g.style.maximiseBox = (style & WS_MAXIMIZEBOX) != 0 && !(exStyle & WS_EX_TOOLWINDOW);
  g.style.icon = !(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW));
  g.style.resizable = (style & WS_THICKFRAME) != 0;
  g.style.maximised = (style & WS_MAXIMIZE) != 0;
  frame::Rect visible;
  if (g.style.maximised) {
    // The system pushes a maximised window's edges beyond the work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) {
      RECT on{};
      // The visible part is given in window coordinates. A window from (-8, -8) to (1928, 1048)
      // over a work area of 1920 x 1040 at the origin gives {8, 8, 1928, 1048}. In other cases it
      // stays empty.
      if (::IntersectRect(&on, &rect, &monitor.rcWork))
        visible = {on.left - rect.left, on.top - rect.top, on.right - rect.left, on.bottom - rect.top};
    }
  }
  g.layout = frame::layoutFrame(width, height, g.metrics, g.style, &visible);
  return g;
}

FrameGeometry frameGeometry(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return frameGeometry(window, r);
}

void paintFrame(WindowState& s, HDC dc) {
  SkinGdi* gdi = runtime().gdi();
  if (!gdi) return;
  const FrameGeometry g = frameGeometry(s.hwnd);
  const auto& l = g.layout;
  // Without a usable caption the borders are still painted.
  if (ensureCaption(s, g, *gdi)) ::BitBlt(dc, 0, 0, l.width, l.caption.bottom, s.frame.caption.dc(), 0, 0, SRCCOPY);
  // The strips are solid: a brush fill of the painter's strips in its colour
  // (the brush is made from that paint) needs no off-screen pixels.
  if (!paint::frameIsPlain(gdi->skin())) {
    ensureBorders(s, g, *gdi);
    const auto strips = paint::borderStrips(l);
    for (std::size_t i = 0; i < strips.size(); ++i) setStrip(dc, strips[i], s.frame.borderPixels[i]);
    return;
  }
  HBRUSH border = gdi->borderBrush(s.frame.active);
  for (const Rect& strip : paint::borderStrips(l)) fillRect(dc, strip, border);
}

void repaintFrame(WindowState& s) {
  // Callers may come here after running other code, so the window is checked again: it may be
  // gone, hidden or no longer have a skinned frame.
  if (s.gone() || !::IsWindowVisible(s.hwnd) || !frameApplies(s.hwnd)) return;
  base::WindowDc dc(s.hwnd, ::GetWindowDC(s.hwnd));
  if (!dc) return;
  const FrameGeometry g = frameGeometry(s.hwnd);
  ::ExcludeClipRect(dc.get(), g.layout.client.left, g.layout.client.top, g.layout.client.right, g.layout.client.bottom);
  paintFrame(s, dc.get());
}

void repaintFrameArea(WindowState& s, const frame::Rect& area) {
  SkinGdi* gdi = runtime().gdi();
  if (!gdi || s.gone() || area.empty() || !::IsWindowVisible(s.hwnd) || !frameApplies(s.hwnd)) return;
  const FrameGeometry g = frameGeometry(s.hwnd);
  // A changed state renders the whole caption off screen, but only `area` reaches the window, so
  // the rest does not flicker.
  if (!ensureCaption(s, g, *gdi)) return;
  // Only what the cached caption holds is copied: the part of `area` inside
  // the window's caption rows.
  const Rect rows{0, 0, std::min(g.layout.width, s.frame.caption.width()),
                  std::min(g.layout.caption.bottom, s.frame.caption.height())};
  // An area of {880, 0, 920, 40} over rows of {0, 0, 900, 30} is cut to {880, 0, 900, 30}.
  const Rect copy{std::max(area.left, rows.left), std::max(area.top, rows.top), std::min(area.right, rows.right),
                  std::min(area.bottom, rows.bottom)};
  if (copy.empty()) return;
  base::WindowDc dc(s.hwnd, ::GetWindowDC(s.hwnd));
  if (!dc) return;
  ::BitBlt(dc.get(), copy.left, copy.top, copy.width(), copy.height(), s.frame.caption.dc(), copy.left, copy.top,
           SRCCOPY);
}

}  // namespace skinkit::win32
