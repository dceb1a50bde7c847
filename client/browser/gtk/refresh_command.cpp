#include "browser/gtk/refresh_command.h"

#include "browser/gtk/game_browser_pane.h"

namespace browser::gtk {
namespace {
// Only the main thread reads or writes this.
GameBrowserPane* g_refreshTarget = nullptr;
}  // namespace

void setRefreshTarget(GameBrowserPane* pane) { g_refreshTarget = pane; }

GameBrowserPane* refreshTarget() { return g_refreshTarget; }

void onRefreshClicked() {
  if (g_refreshTarget) g_refreshTarget->refresh();
}

}  // namespace browser::gtk
