// Draws a push button in the skin's look from its current state.
#pragma once

#include <windows.h>

#include "skinkit/frame_render.h"
#include "window_state.h"

namespace skinkit::win32 {

// Whether the button's type is one the kit draws (push or default push, no
// owner drawing, no image).
bool isSkinnedPushButton(HWND button);

// What the button shows; a change means a repaint.
struct ButtonLook {
  paint::ButtonLook face;  // what the shared painter draws
  bool hideAccelerators = false;
  bool operator==(const ButtonLook& o) const { return face == o.face && hideAccelerators == o.hideAccelerators; }
};
ButtonLook buttonLook(WindowState& state);

// Paints the whole button into `dc` (client coordinates), off-screen first.
void paintButton(WindowState& state, HDC dc);

}  // namespace skinkit::win32
