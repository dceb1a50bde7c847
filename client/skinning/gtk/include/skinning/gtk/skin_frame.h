// The skinned look of the native client's windows. There is no separate
// library on Linux: the skin engine is part of the program. A window's frame
// is a container that holds its client area and, while a skin is in force,
// paints the caption (icon, title, minimise, close) and the borders around it
// from the skin; push buttons inside it get the skin's face.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

namespace skinning::gtk {

// Gives `window` its frame and returns the client area, a GtkFixed, where the
// caller places the controls in client coordinates. With no skin in force the
// window keeps the system's decorations and its client area is
// outerWidth x outerHeight less those; with a skin in force the window is
// undecorated, exactly outerWidth x outerHeight as the X server sees it, and
// the client area starts at the skin's frame offsets. Not resizable.
GtkWidget* attachFrame(GtkWindow* window, int outerWidth, int outerHeight);

// Reads catalogue entry `number` (1 to 33) of the carried skins and puts it
// in force for every attached frame, now and later, and for every GtkButton
// inside them. False, and nothing changes, when it cannot be read.
bool applyEmbeddedSkin(std::int32_t number);

// The colours of the skin in force for content drawn inside a window
// (0x00RRGGBB): its client background, its text, and its active caption as an
// accent. False, and `out` unchanged, while no skin is in force.
struct ContentColours {
  std::uint32_t background, text, accent;
};
bool skinContentColours(ContentColours& out);

// The fatal-error dialog: no parent, an error icon, OK only, skinned when a
// skin is in force. Runs its own loop and returns when it is dismissed.
void runErrorDialog(const char* title, const char* message);

}  // namespace skinning::gtk
