// Draws a skinned window frame. One routine takes an HDC in window
// coordinates, so WM_NCPAINT, WM_NCACTIVATE, WM_PRINT and partial repaints
// share it. The caption is rendered off-screen, cached per window until
// something it shows changes, and blitted; borders are solid fills.
#pragma once

#include <windows.h>

#include "skinkit/frame_layout.h"
#include "window_state.h"

namespace skinkit::win32 {

struct FrameGeometry {
  int dpi = 96;
  frame::ScaledMetrics metrics;
  frame::FrameStyle style;
  frame::FrameLayout layout;
};

// Whether the kit draws this window's frame now (top-level, with a caption,
// no menu bar or frame scroll bars, not minimised).
bool frameApplies(HWND window);
// For the window at `windowRect` (screen coordinates), or where it is now.
FrameGeometry frameGeometry(HWND window, const RECT& windowRect);
FrameGeometry frameGeometry(HWND window);

void paintFrame(WindowState& state, HDC windowDc);
// Repaints the whole frame, or only `area` of it, through the window DC.
void repaintFrame(WindowState& state);
void repaintFrameArea(WindowState& state, const frame::Rect& area);

}  // namespace skinkit::win32
