/*
 * Checks the class style first, then the state of SC_CLOSE, where -1 means the menu has no such
 * item.
 */
#include "close_command.h"

namespace skinkit::win32 {

bool closeCommandEnabled(HWND window) {
  if (::GetClassLongW(window, GCL_STYLE) & CS_NOCLOSE) return false;
  HMENU menu = ::GetSystemMenu(window, FALSE);
  if (!menu) return true;
  const UINT state = ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
  return state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}

}  // namespace skinkit::win32
