// The error icon of the fatal dialog, as a message box shows it: the icon
// theme's "dialog-error", or, where the theme has none, a red disc with a
// white cross drawn here, so that the dialog never goes without it.
#pragma once

#include <gtk/gtk.h>

namespace skinning::gtk {

GtkWidget* newErrorIcon(int size);

}  // namespace skinning::gtk
