#include "app_identity.h"

#include <gdk/gdk.h>
#include <glib.h>

namespace shell::gtk {

// PINEFORT_APP_ID comes from the build: the desktop entry's name without
// ".desktop".
void nameProgram() { g_set_prgname(PINEFORT_APP_ID); }

void nameWindowClass() { gdk_set_program_class(PINEFORT_APP_ID); }

}  // namespace shell::gtk
