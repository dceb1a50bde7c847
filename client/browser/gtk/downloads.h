// Every download asks first: GTK's save dialog, in the download folder, with
// the server's file name and the dialog's own overwrite question. Data is
// written under a hidden part name beside the chosen file and moved onto it
// only when complete; a cancelled dialog or a failed download leaves nothing.
#pragma once

#include <webkit2/webkit2.h>

namespace browser::gtk {

void askBeforeDownloads(WebKitWebContext* context);

// At the end of the program: cancels downloads still asking and removes the
// part files of those still writing.
void abandonDownloads();

}  // namespace browser::gtk
