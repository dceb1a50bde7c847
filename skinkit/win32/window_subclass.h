// Puts the kit's window procedure in front of a window's own and finds the
// window's state again from this process's own table. The system's subclass
// helper keeps its data in a window property, read on every message and on
// every call down the chain: under Wine each read is a round trip to the
// server, which cost more than the skinned painting itself.
#pragma once

#include <windows.h>

#include "window_state.h"

namespace skinkit::win32 {

// Handles one message for a window the kit has subclassed.
using SkinnedProc = LRESULT (*)(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam);

// Installs the kit's procedure in front of the window's; `state.original`
// gets the procedure it replaced. False when the window refuses.
bool subclassWindow(WindowState& state, SkinnedProc proc);
// The state of a window the kit has subclassed, or null.
WindowState* subclassedState(HWND window);
// Takes the kit's procedure out again. When another procedure has been put
// in front of it since, it stays in the chain and passes every message on.
void unsubclassWindow(HWND window);
// At WM_NCDESTROY: no message comes after it, so the kit's entry goes
// whether or not its procedure could be taken out.
void forgetSubclass(HWND window);
// Whether a procedure of the kit is still in some window's chain: the
// library must then stay loaded.
bool subclassesRemain();

// The window's own procedure, below the kit's.
inline LRESULT callOriginal(const WindowState& s, UINT m, WPARAM w, LPARAM l) {
  return ::CallWindowProcW(s.original, s.hwnd, m, w, l);
}

}  // namespace skinkit::win32
