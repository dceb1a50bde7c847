#include "error_icon.h"

#include <cmath>

namespace skinning::gtk {
namespace {

GdkPixbuf* drawnErrorIcon(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const double centre = size / 2.0, radius = size / 2.0 - 1;
  cairo_arc(cr, centre, centre, radius, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.80, 0.10, 0.10);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.55, 0.05, 0.05);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const double arm = radius * 0.42;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, size / 9.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, centre - arm, centre - arm);
  cairo_line_to(cr, centre + arm, centre + arm);
  cairo_move_to(cr, centre + arm, centre - arm);
  cairo_line_to(cr, centre - arm, centre + arm);
  cairo_stroke(cr);
  cairo_destroy(cr);
  GdkPixbuf* image = gdk_pixbuf_get_from_surface(surface, 0, 0, size, size);
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace

GtkWidget* newErrorIcon(int size) {
  g_autoptr(GdkPixbuf) image =
      gtk_icon_theme_load_icon(gtk_icon_theme_get_default(), "dialog-error", size, GTK_ICON_LOOKUP_FORCE_SIZE, nullptr);
  if (!image) image = drawnErrorIcon(size);
  return gtk_image_new_from_pixbuf(image);
}

}  // namespace skinning::gtk
