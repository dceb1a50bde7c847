#include "browser/gtk/browser_session.h"

#include "downloads.h"
#include "helper_processes.h"
#include "new_windows.h"
#include "site_data.h"

namespace browser::gtk {
namespace {

// Long enough for the network process to write the last cookies and local
// storage and end, short enough that closing the game takes well under a second.
constexpr int kHelperEndBoundMilliseconds = 600;

}  // namespace

void endBrowsing() {
  closeNewWindows();
  abandonDownloads();
  releaseGameWebContext();
  endHelperProcesses(kHelperEndBoundMilliseconds);
}

}  // namespace browser::gtk
