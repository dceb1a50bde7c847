// What the platform draws on the caption itself: the window's icon and its
// title in the skin's caption-text colour and the kit's caption font.
#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

#include "skinkit/frame_layout.h"
#include "skinkit/skin.h"

namespace skinning::gtk {

void drawCaptionIcon(cairo_t* cr, GtkWindow* window, const skinkit::frame::Rect& where);
void drawCaptionTitle(cairo_t* cr, GtkWindow* window, const skinkit::Skin& skin, int dpi,
                      const skinkit::frame::Rect& where, bool active);

// Sets cairo's source to a skin colour.
void setSourceColour(cairo_t* cr, skinkit::Colour colour);

}  // namespace skinning::gtk
