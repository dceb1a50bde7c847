// What the kit keeps for one skinned window: held in the subclass reference
// data, created when the window is adopted, deleted at WM_NCDESTROY or detach.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "skinkit/frame_layout.h"
#include "dib_canvas.h"

namespace skinkit::win32 {

enum WindowKind : unsigned {
  kFrame = 1,      // top-level window with a caption: non-client area is ours
  kContainer = 2,  // paints the client background, colours its statics
  kButton = 4,     // a Button-class child; skinned while it is a push button
};

// Everything the caption picture depends on; a change means a fresh render.
struct CaptionKey {
  int width = 0, height = 0, dpi = 0;
  unsigned generation = 0;  // the skin in force
  bool active = false, enabled = true, closeEnabled = true, maximised = false;
  frame::CaptionButton hot = frame::CaptionButton::Count;
  frame::CaptionButton pressed = frame::CaptionButton::Count;
  HICON icon = nullptr;
  LONG style = 0;
  std::wstring title;
  bool operator==(const CaptionKey& o) const {
    return width == o.width && height == o.height && dpi == o.dpi && generation == o.generation && active == o.active &&
           enabled == o.enabled && closeEnabled == o.closeEnabled && maximised == o.maximised && hot == o.hot &&
           pressed == o.pressed && icon == o.icon && style == o.style && title == o.title;
  }
};

// Everything a push button's picture depends on.
struct ButtonPictureKey {
  unsigned look = 0;  // the face's state and the label's, one bit each
  int width = 0, height = 0;
  unsigned generation = 0;
  HFONT font = nullptr;
  LONG style = 0;
  std::wstring text;
  bool operator==(const ButtonPictureKey& o) const {
    return look == o.look && width == o.width && height == o.height && generation == o.generation && font == o.font &&
           style == o.style && text == o.text;
  }
};

struct FrameState {
  bool active = false;
  frame::CaptionButton hot = frame::CaptionButton::Count;
  frame::CaptionButton pressed = frame::CaptionButton::Count;  // a press being tracked
  bool pressedInside = false;                                  // the pointer is still over the pressed button
  bool trackingLeave = false;
  bool regionSet = false;
  int regionWidth = 0, regionHeight = 0, regionRadius = 0;
  HICON icon = nullptr;  // looked up once, again after WM_SETICON
  bool iconValid = false;
  DibCanvas caption;  // the rendered caption band
  CaptionKey captionKey;
  bool captionValid = false;
  // The frame strips (left, right, bottom) of a skin whose frame is shaded
  // or textured, each rendered into pixels of its own and set on the window
  // DC as they are; keyed on what they show.
  std::vector<std::uint32_t> borderPixels[3];
  int bordersWidth = 0, bordersHeight = 0, bordersClientLeft = 0;
  unsigned bordersGeneration = 0;
  bool bordersActive = false;
  bool bordersValid = false;
};

// What painting needs from the button's own procedure, asked once and asked
// again only after a message that can change it (messages cost time).
struct ButtonState {
  bool hot = false;
  bool cacheValid = false;
  LRESULT state = 0;     // BM_GETSTATE
  LRESULT uiState = 0;   // WM_QUERYUISTATE
  HFONT font = nullptr;  // WM_GETFONT
  // The button as last drawn, copied as it is while nothing it shows has
  // changed: face, label, size and skin.
  DibCanvas picture;
  ButtonPictureKey pictureKey;
  bool pictureValid = false;
};

// The window's text as the system stores it, without a message round trip.
std::wstring storedWindowText(HWND window);

struct WindowState {
  HWND hwnd = nullptr;
  WNDPROC original = nullptr;  // the procedure the kit's was put in front of
  unsigned kinds = 0;
  bool dialog = false;     // class #32770
  int lockDepth = 0;       // nested paint locks (see paint_lock.h)
  int callDepth = 0;       // subclass procedure frames running for this window
  bool destroyed = false;  // WM_NCDESTROY arrived inside one of them
  bool detached = false;   // the skin was detached inside one of them
  // No longer the kit's to paint (the state only waits to be deleted).
  bool gone() const { return destroyed || detached; }
  bool lockCleared = false;
  FrameState frame;
  ButtonState button;
};

}  // namespace skinkit::win32
