#include "button_painter.h"

#include <string>

#include "base/win32/unique_handle.h"
#include "runtime.h"

namespace skinkit::win32 {
namespace {

void refreshCache(ButtonState& b, HWND h) {
  if (b.cacheValid) return;
  b.state = ::SendMessageW(h, BM_GETSTATE, 0, 0);
  b.uiState = ::SendMessageW(h, WM_QUERYUISTATE, 0, 0);
  b.font = reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0));
  b.cacheValid = true;
}

UINT textFormat(LONG style, const ButtonLook& look) {
  UINT format = look.hideAccelerators ? DT_HIDEPREFIX : 0;
  switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    default: format |= DT_CENTER; break;
  }
  format |= (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  return format;
}

void drawLabel(HDC dc, const std::wstring& text, HFONT font, const RECT& area, LONG style, const ButtonLook& look,
               Colour colour) {
  if (text.empty()) return;
  base::SelectedObject selected(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, toColorRef(colour));
  const UINT format = textFormat(style, look);
  if (!(style & BS_MULTILINE) && !(style & (BS_TOP | BS_BOTTOM) & ~BS_VCENTER)) {
    RECT box = area;
    if (look.face.pushed) ::OffsetRect(&box, 1, 1);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_VCENTER);
    return;
  }
  RECT box = area;
  // Vertical placement by hand: DT_VCENTER works for single lines only.
  RECT measured = area;
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
  const int textHeight = measured.bottom - measured.top;
  switch (style & BS_VCENTER) {
    case BS_TOP: break;
    case BS_BOTTOM: box.top = area.bottom - textHeight; break;
    default: box.top = area.top + (area.bottom - area.top - textHeight) / 2; break;
  }
  box.bottom = box.top + textHeight;
  if (look.face.pushed) ::OffsetRect(&box, 1, 1);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
}

unsigned lookBits(const ButtonLook& look) {
  const paint::ButtonLook& f = look.face;
  const bool bits[] = {f.pushed, f.hot, f.focused, f.disabled, f.defaultButton, f.hideFocus, look.hideAccelerators};
  unsigned packed = 0;
  for (bool bit : bits) packed = packed << 1 | (bit ? 1u : 0u);
  return packed;
}

// Renders the button with `look` into its own picture, as `key` describes it.
bool renderPicture(ButtonState& b, const ButtonLook& look, const ButtonPictureKey& key, SkinGdi& gdi) {
  DibCanvas& canvas = b.picture;
  b.pictureValid = false;
  if (!canvas.resize(key.width, key.height)) return false;
  canvas.beginPixels();
  paint::paintButtonFace(canvas.pixels(), gdi.skin(), look.face);

  // DrawText gets the inset box as it is (inverted on a button narrower than
  // two insets) and clips the label to it.
  const int inset = paint::kButtonLabelInset;
  RECT label{inset, inset, key.width - inset, key.height - inset};
  drawLabel(canvas.dc(), key.text, key.font, label, key.style, look, gdi.colour(paint::buttonTextPaint(look.face)));
  ::GdiFlush();
  b.pictureKey = key;
  b.pictureValid = true;
  return true;
}

}  // namespace

bool isSkinnedPushButton(HWND h) {
  const LONG style = ::GetWindowLongW(h, GWL_STYLE);
  const LONG type = style & BS_TYPEMASK;
  return (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) && !(style & (BS_BITMAP | BS_ICON));
}

ButtonLook buttonLook(WindowState& s) {
  ButtonLook look;
  refreshCache(s.button, s.hwnd);
  const LRESULT state = s.button.state, ui = s.button.uiState;
  const LONG style = ::GetWindowLongW(s.hwnd, GWL_STYLE);
  look.face.pushed = (state & BST_PUSHED) != 0;
  look.face.focused = (state & BST_FOCUS) != 0;
  look.face.disabled = (style & WS_DISABLED) != 0;
  look.face.hot = s.button.hot && !look.face.disabled;
  look.face.defaultButton = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  look.face.hideFocus = (ui & UISF_HIDEFOCUS) != 0;
  look.hideAccelerators = (ui & UISF_HIDEACCEL) != 0;
  return look;
}

void paintButton(WindowState& s, HDC target) {
  SkinGdi* gdi = runtime().gdi();
  if (!gdi) return;
  RECT client{};
  ::GetClientRect(s.hwnd, &client);
  const int w = client.right, h = client.bottom;
  if (w <= 0 || h <= 0) return;

  const ButtonLook look = buttonLook(s);
  ButtonPictureKey key;
  key.look = lookBits(look);
  key.width = w;
  key.height = h;
  key.generation = runtime().generation();
  key.font = s.button.font;
  key.style = ::GetWindowLongW(s.hwnd, GWL_STYLE) & ~WS_VISIBLE;
  key.text = storedWindowText(s.hwnd);
  ButtonState& b = s.button;
  if (!(b.pictureValid && b.pictureKey == key) && !renderPicture(b, look, key, *gdi)) return;
  ::BitBlt(target, 0, 0, w, h, b.picture.dc(), 0, 0, SRCCOPY);
}

}  // namespace skinkit::win32
