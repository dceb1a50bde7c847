#include "browser/win32/refresh_command.h"

#include "browser/win32/game_browser_pane.h"

namespace browser {
namespace {
// Only the user-interface thread reads or writes this.
GameBrowserPane* g_refreshTarget = nullptr;
}  // namespace

void setRefreshTarget(GameBrowserPane* pane) { g_refreshTarget = pane; }

GameBrowserPane* refreshTarget() { return g_refreshTarget; }

void onRefreshClicked() {
  if (g_refreshTarget) g_refreshTarget->refresh();
}

}  // namespace browser
