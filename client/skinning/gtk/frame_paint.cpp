// The skinned window's drawing: the whole frame and the client background are
// painted by the skin kit's pixel painter into one image surface, the icon and
// title drawn on it with cairo and Pango, and the surface shown under the
// window's children. Painted again only when something it shows changed.
#include <algorithm>
#include <vector>

#include "caption_text.h"
#include "frame_window.h"
#include "skin_in_force.h"
#include "skinkit/corner_shape.h"

namespace skinning::gtk {
namespace {

bool windowActive(const Frame& f) { return gtk_window_is_active(f.window) != FALSE; }

skinkit::paint::CaptionState captionState(const Frame& f) {
  skinkit::paint::CaptionState s;
  s.active = windowActive(f);
  s.enabled = gtk_widget_is_sensitive(GTK_WIDGET(f.window)) != FALSE;
  s.closeEnabled = gtk_window_get_deletable(f.window) != FALSE;
  // While a press is held only the pressed button reacts.
  s.hot = f.pressed == skinkit::frame::CaptionButton::Count ? f.hot : skinkit::frame::CaptionButton::Count;
  s.pressed = f.pressedInside ? f.pressed : skinkit::frame::CaptionButton::Count;
  return s;
}

void render(Frame& f, const SkinInForce& inForce) {
  if (!f.surface.resize(f.layout.width, f.layout.height)) return;
  const skinkit::paint::CaptionState state = captionState(f);
  skinkit::paint::PixelCanvas canvas = f.surface.canvas();
  skinkit::paint::paintCaption(canvas, inForce.skin, inForce.glyphs, f.layout, f.style, state);
  skinkit::paint::paintBorders(canvas, inForce.skin, f.layout, state.active);
  skinkit::paint::paintClientBackground(canvas, inForce.skin, f.layout);
  f.surface.markDirty();
  cairo_t* cr = cairo_create(f.surface.get());
  if (f.style.icon) drawCaptionIcon(cr, f.window, f.layout.icon);
  drawCaptionTitle(cr, f.window, inForce.skin, inForce.dpi, f.layout.title, state.active);
  cairo_destroy(cr);
  cairo_surface_flush(f.surface.get());
  f.surfaceValid = true;
}

gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto& f = *static_cast<Frame*>(data);
  const SkinInForce* inForce = skinInForce();
  if (!f.skinned || !inForce) return FALSE;
  if (!f.surfaceValid) render(f, *inForce);
  if (f.surface.get()) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, f.surface.get(), 0, 0);
    // Only the surface's own area: SOURCE would clear the rest of the clip.
    cairo_rectangle(cr, 0, 0, f.surface.width(), f.surface.height());
    cairo_fill(cr);
    cairo_restore(cr);
  }
  return FALSE;  // the children draw on top
}

// The outline of a rounded rectangle as the Windows kit's window region has
// it: each corner row cut by the same number of pixels.
cairo_region_t* roundedRegion(int width, int height, int radius) {
  cairo_region_t* region = cairo_region_create();
  const std::vector<int> insets = skinkit::frame::cornerInsets(std::min({radius, width / 2, height / 2}));
  for (int y = 0; y < height; ++y) {
    const auto fromEdge = static_cast<std::size_t>(std::min(y, height - 1 - y));
    const int inset = fromEdge < insets.size() ? insets[fromEdge] : 0;
    const cairo_rectangle_int_t row{inset, y, width - 2 * inset, 1};
    if (row.width > 0) cairo_region_union_rectangle(region, &row);
  }
  return region;
}

void onRealize(GtkWidget*, gpointer data) { updateShape(*static_cast<Frame*>(data)); }

}  // namespace

void updateShape(Frame& f) {
  const SkinInForce* inForce = skinInForce();
  const int radius =
      f.skinned && inForce ? skinkit::frame::scaleToDpi(inForce->skin.metrics.cornerRadius, inForce->dpi) : 0;
  if (!gtk_widget_get_realized(GTK_WIDGET(f.window)) || radius == f.shapeRadius) return;
  f.shapeRadius = radius;
  if (radius <= 0) {
    gtk_widget_shape_combine_region(GTK_WIDGET(f.window), nullptr);
    return;
  }
  cairo_region_t* region = roundedRegion(f.outerWidth, f.outerHeight, radius);
  gtk_widget_shape_combine_region(GTK_WIDGET(f.window), region);
  cairo_region_destroy(region);
}

void connectPaint(Frame& f) {
  g_signal_connect(f.window, "draw", G_CALLBACK(onDraw), &f);
  g_signal_connect_after(f.window, "realize", G_CALLBACK(onRealize), &f);
}

}  // namespace skinning::gtk
