// A failed load of the game's page shows our own Chinese page with the reason
// and the address, in place of the engine's English one.
#pragma once

#include <webkit2/webkit2.h>

namespace browser::gtk {

void showErrorPagesIn(WebKitWebView* view);

}  // namespace browser::gtk
