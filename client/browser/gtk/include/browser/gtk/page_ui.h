// What the page puts up of its own inside the pane, as the main window's key
// rules need to see it: an input method's composition, WebKit's dialogs drawn
// inside the view, and element fullscreen, which stays inside the pane.
#pragma once

#include <gtk/gtk.h>

typedef struct _WebKitWebView WebKitWebView;

namespace browser::gtk {

// Connects the view's dialog and fullscreen signals. Called once, when the
// pane makes its view, after any handler that answers dialogs itself.
void watchPageUi(WebKitWebView* view);

// An input method is composing text for the focused page (its preedit shows).
bool pageIsComposing(GtkWidget* view);

// The dialog WebKit shows inside the view for the page (alert, confirm,
// prompt, before-unload, HTTP sign-in), or null when none is up.
GtkWidget* shownPageDialog(GtkWidget* view);

// Answers the shown dialog as its cancel, from the Esc key press `event`: the
// dialog's focused field sees the key first (its input method may be
// composing), then the dialog. A sign-in dialog, which takes no Esc of its
// own, is cancelled through its request.
void cancelPageDialog(GtkWidget* view, GdkEventKey* event);

// Moves the focus to the shown dialog's next (or previous) field, cycling
// inside the dialog; from outside it, to its first (or last) field.
void movePageDialogFocus(GtkWidget* view, bool backwards);

// page_fullscreen.cpp: a fullscreen request fills the pane, never the screen.
void keepFullscreenInPane(WebKitWebView* view);

}  // namespace browser::gtk
