// Message handlers of the skinned window kinds. Each returns true when it
// answered the message (with `result`); otherwise the message goes on to the
// window's own procedure.
#pragma once

#include <windows.h>

#include "window_state.h"

namespace skinkit::win32 {

bool handleFrameMessage(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
bool handleContainerMessage(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
bool handleButtonMessage(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Called once when a window is adopted and when the skin changes.
void onFrameAdopted(WindowState& state);
void updateFrameRegion(WindowState& state);
void clearFrameRegion(WindowState& state);
// The pointer is no longer over this button.
void clearButtonHot(WindowState& state);

}  // namespace skinkit::win32
