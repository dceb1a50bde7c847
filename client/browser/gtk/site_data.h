// The web context every view of the program shares, with its site data kept
// on disk under $XDG_DATA_HOME/pinefort: cookies (a SQLite file), local
// storage and IndexedDB. Cookies without an expiry live only in memory, so
// they end with the program.
#pragma once

#include <webkit2/webkit2.h>

namespace browser::gtk {

// Made on first use; the program's one reference is released by releaseGameWebContext().
WebKitWebContext* gameWebContext();
void releaseGameWebContext();

}  // namespace browser::gtk
