// One attached frame: the window, its client area and what its caption shows.
// Kept on the window (object data) and freed with it.
#pragma once

#include <gtk/gtk.h>

#include "image_surface.h"
#include "skinkit/frame_layout.h"
#include "skinkit/frame_render.h"

namespace skinning::gtk {

struct Frame {
  GtkWindow* window = nullptr;
  GtkWidget* outer = nullptr;   // GtkFixed filling the window
  GtkWidget* client = nullptr;  // GtkFixed handed to the caller
  int outerWidth = 0, outerHeight = 0;
  bool skinned = false;  // the skin's frame is drawn (set on attach or when a skin comes)
  skinkit::frame::FrameStyle style;
  skinkit::frame::ScaledMetrics metrics;
  skinkit::frame::FrameLayout layout;
  skinkit::frame::CaptionButton hot = skinkit::frame::CaptionButton::Count;
  skinkit::frame::CaptionButton pressed = skinkit::frame::CaptionButton::Count;
  bool pressedInside = false;  // the pointer is over the pressed button
  int shapeRadius = -1;        // corner radius of the window's shape, -1 for none set
  ImageSurface surface;        // the whole window as the frame paints it
  bool surfaceValid = false;
};

// The frame attached to `window`, or null.
Frame* frameOf(GtkWindow* window);
// Called when a skin comes into force: every frame switches to it.
void skinChanged();
// Something the caption shows changed: paint again.
void invalidate(Frame& frame);

// frame_input.cpp: pointer handling on the caption.
void connectInput(Frame& frame);
// frame_paint.cpp: the window's draw handler and shape.
void connectPaint(Frame& frame);
void updateShape(Frame& frame);
// skinned_button.cpp: push buttons inside skinned frames get the skin's face.
void skinButtonsIn(GtkWidget* root);
void watchForButtons();

}  // namespace skinning::gtk
