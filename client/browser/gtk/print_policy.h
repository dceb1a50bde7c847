// Printing from a page is refused: GTK's print dialog is modal and a page
// that calls print() in a loop would keep the player from closing the game.
#pragma once

#include <webkit2/webkit2.h>

namespace browser::gtk {

void refusePrinting(WebKitWebView* view);

}  // namespace browser::gtk
