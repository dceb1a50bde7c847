// The refresh command: the click handler of the main window's refresh button
// reloads the page in that window's browser pane.
#pragma once

namespace browser::gtk {

class GameBrowserPane;

// Names the pane that the refresh command acts on (the main window's pane).
// A pane that is destroyed clears itself from here.
void setRefreshTarget(GameBrowserPane* pane);
GameBrowserPane* refreshTarget();

// Click handler of the refresh button: refresh() on the target pane, if any.
void onRefreshClicked();

}  // namespace browser::gtk
