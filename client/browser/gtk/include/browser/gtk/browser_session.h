// What the pane's web engine keeps across its windows: the colours of the
// pane's own pages, and the end of the engine when the program ends.
#pragma once

#include "browser/own_pages.h"

namespace browser::gtk {

// The colours the pane's own pages (load errors, a stopped page) use from now on.
void setOwnPageColours(const OwnPageColours& colours);

// Called once the main window is gone: closes every window the pages opened,
// lets the engine write its site data and end its helper processes, and ends
// within a short bound any helper that does not (a page stuck in a loop).
void endBrowsing();

}  // namespace browser::gtk
