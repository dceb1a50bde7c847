// The web context every game view of this process shares.
#pragma once

typedef struct _WebKitWebContext WebKitWebContext;

namespace browser::gtk {

// WebKit's context with its site data in $XDG_DATA_HOME/pinefort and its
// cache in $XDG_CACHE_HOME/pinefort. The folders are named here rather than
// left to WebKit, which would name them after the program's name, and that is
// the desktop entry's id. Made on first use and kept for the process's life,
// as WebKit's own default context is.
WebKitWebContext* gameWebContext();

}  // namespace browser::gtk
