// Showing the pane's own pages in a view, and knowing that one is shown.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "browser/own_pages.h"

namespace browser::gtk {

// The colours of the skin in force, as last set.
const OwnPageColours& ownPageColours();

// Puts `html` in the view in place of the page it failed to show.
void showOwnPage(WebKitWebView* view, const std::string& html);

// True while the view shows one of our own pages.
bool showsOwnPage(WebKitWebView* view);

}  // namespace browser::gtk
