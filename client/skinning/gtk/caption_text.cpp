/*
 * Draws a window's icon and title into caption rectangles that the caller has laid out. Both
 * functions return without drawing when there is nothing to show or no room, and both save and
 * restore the cairo state, so their source and clip do not leak into later drawing. The font and
 * icon helpers hand back objects that the drawing functions own and release on leaving.
 */
#include "caption_text.h"

#include <pango/pangocairo.h>

#include "skinkit/frame_render.h"

namespace skinning::gtk {
namespace {

// The Windows kit keeps the system caption font but never below 12 px at
// 96 DPI, bold when the skin asks; the family is the desktop's own.
PangoFontDescription* captionFont(GtkWindow* window, const skinkit::Skin& skin, int dpi) {
  PangoFontDescription* font = nullptr;
  GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
  gtk_style_context_get(style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_FONT, &font, nullptr);
  if (!font) font = pango_font_description_from_string("Sans");
  // An absolute size is in device units times PANGO_SCALE, so Pango does not scale it by its own
  // resolution a second time.
  pango_font_description_set_absolute_size(font, skinkit::frame::scaleToDpi(12, dpi) * PANGO_SCALE);
  pango_font_description_set_weight(font, skin.metrics.titleBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  return font;
}

GdkPixbuf* windowIcon(GtkWindow* window) {
  // GTK lends this icon, so a reference is added; the caller releases the result the same way
  // whichever path found it.
  if (GdkPixbuf* icon = gtk_window_get_icon(window)) return GDK_PIXBUF(g_object_ref(icon));
  g_autoptr(GList) list = gtk_window_get_icon_list(window);
  if (!list) list = gtk_window_get_default_icon_list();
  GdkPixbuf* best = nullptr;
  for (GList* i = list; i; i = i->next) {
    auto* candidate = GDK_PIXBUF(i->data);
    // The widest icon wins, and the first among equals: widths 16, 48 and 32 give 48.
    if (!best || gdk_pixbuf_get_width(candidate) > gdk_pixbuf_get_width(best)) best = candidate;
  }
  // The list frees only its links on return, so the chosen icon needs a reference of its own.
  if (best) g_object_ref(best);
  return best;
}

}  // namespace

void setSourceColour(cairo_t* cr, skinkit::Colour c) {
  // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; 0xFF8000 gives 1.0, about 0.5
  // and 0.
  cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

void drawCaptionIcon(cairo_t* cr, GtkWindow* window, const skinkit::frame::Rect& r) {
  if (r.empty()) return;
  g_autoptr(GdkPixbuf) icon = windowIcon(window);
  if (!icon) return;
  // Stretched to exactly the rectangle's size, whatever the icon's own proportions.
  g_autoptr(GdkPixbuf) scaled = gdk_pixbuf_scale_simple(icon, r.width(), r.height(), GDK_INTERP_BILINEAR);
  if (!scaled) return;
  cairo_save(cr);
  gdk_cairo_set_source_pixbuf(cr, scaled, r.left, r.top);
  cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawCaptionTitle(cairo_t* cr, GtkWindow* window, const skinkit::Skin& skin, int dpi, const skinkit::frame::Rect& r,
                      bool active) {
  const char* title = gtk_window_get_title(window);
  if (!title || !*title || r.empty()) return;
  g_autoptr(PangoLayout) layout = pango_cairo_create_layout(cr);
  g_autoptr(PangoFontDescription) font = captionFont(window, skin, dpi);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, title, -1);
  // One line, cut with an ellipsis at the end, centred vertically.
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  // The ellipsis takes effect only with a width set, which Pango expects in its own units.
  pango_layout_set_width(layout, r.width() * PANGO_SCALE);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  cairo_save(cr);
  cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
  // Keeps shifted passes, or text taller than the caption, inside the rectangle.
  cairo_clip(cr);
  for (const skinkit::paint::TextPass& pass : skinkit::paint::captionTextPasses(skin, active)) {
    setSourceColour(cr, pass.colour);
    // A 17-pixel text in a 30-pixel caption starts 6 pixels down, plus the pass's own offset;
    // later passes paint over earlier ones.
    cairo_move_to(cr, r.left + pass.dx, r.top + (r.height() - height) / 2 + pass.dy);
    pango_cairo_show_layout(cr, layout);
  }
  cairo_restore(cr);
}

}  // namespace skinning::gtk
