// Push buttons inside skinned frames: the face (normal, hot, pressed,
// focused, disabled, default) painted by the skin kit's painter, the label
// drawn on it in the button's own font and the skin's text colour. Buttons
// are found as they get a parent, so ones placed after the frame is attached
// are covered too; the look follows the button's state flags.
#include <pango/pangocairo.h>

#include "caption_text.h"
#include "frame_window.h"
#include "image_surface.h"
#include "skin_in_force.h"

namespace skinning::gtk {
namespace {

constexpr char kSkinnedKey[] = "pinefort-skinned-button";
constexpr char kFittedKey[] = "pinefort-fitted-button";

bool insideSkinnedFrame(GtkWidget* button) {
  GtkWidget* top = gtk_widget_get_toplevel(button);
  if (!GTK_IS_WINDOW(top)) return false;
  const Frame* f = frameOf(GTK_WINDOW(top));
  return f && f->skinned;
}

skinkit::paint::ButtonLook lookOf(GtkWidget* button) {
  const GtkStateFlags flags = gtk_widget_get_state_flags(button);
  skinkit::paint::ButtonLook look;
  look.disabled = !gtk_widget_is_sensitive(button);
  look.pushed = (flags & GTK_STATE_FLAG_ACTIVE) != 0;
  look.hot = (flags & GTK_STATE_FLAG_PRELIGHT) != 0 && !look.disabled;
  look.focused = gtk_widget_has_focus(button);
  look.hideFocus = !gtk_widget_has_visible_focus(button);
  look.defaultButton = gtk_widget_has_default(button);
  return look;
}

// Centred both ways in `area` and wrapped at word boundaries, as a
// multi-line push button's label is on Windows.
void drawLabel(cairo_t* cr, GtkWidget* button, const skinkit::frame::Rect& area, bool pushed, skinkit::Colour colour) {
  const char* text = gtk_button_get_label(GTK_BUTTON(button));
  if (!text || !*text || area.empty()) return;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(button));
  g_autoptr(PangoLayout) layout = gtk_widget_create_pango_layout(child ? child : button, text);
  pango_layout_set_width(layout, area.width() * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  const int shift = pushed ? 1 : 0;
  cairo_save(cr);
  setSourceColour(cr, colour);
  cairo_move_to(cr, area.left + shift, area.top + (area.height() - height) / 2 + shift);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

gboolean onButtonDraw(GtkWidget* button, cairo_t* cr, gpointer) {
  const SkinInForce* inForce = skinInForce();
  if (!inForce || !insideSkinnedFrame(button)) return FALSE;
  const int w = gtk_widget_get_allocated_width(button), h = gtk_widget_get_allocated_height(button);
  if (w <= 0 || h <= 0) return TRUE;
  ImageSurface face;
  if (!face.resize(w, h)) return FALSE;
  const skinkit::paint::ButtonLook look = lookOf(button);
  skinkit::paint::PixelCanvas canvas = face.canvas();
  const skinkit::frame::Rect label = skinkit::paint::paintButtonFace(canvas, inForce->skin, look);
  face.markDirty();
  cairo_t* faceCr = cairo_create(face.get());
  drawLabel(faceCr, button, label, look.pushed, inForce->skin.colour(skinkit::paint::buttonTextPaint(look)));
  cairo_destroy(faceCr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, face.get(), 0, 0);
  // Only the face itself: SOURCE would clear the rest of the clip (the
  // theme's outline and shadow extents).
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
  return TRUE;  // the theme's face and the label widget are not drawn
}

// The skin paints the whole face, so the theme's padding, border and
// minimum size must not make the button larger than its place: a button
// stays at the size it was given, as a Windows push button does.
void fitToPlace(GtkWidget* button) {
  if (g_object_get_data(G_OBJECT(button), kFittedKey) || !insideSkinnedFrame(button)) return;
  g_object_set_data(G_OBJECT(button), kFittedKey, GINT_TO_POINTER(1));
  static GtkCssProvider* provider = [] {
    GtkCssProvider* p = gtk_css_provider_new();
    gtk_css_provider_load_from_data(
        p, "button { padding: 0; margin: 0; border-width: 0; min-width: 0; min-height: 0; }", -1, nullptr);
    return p;
  }();
  gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void skinButton(GtkWidget* widget) {
  // Check, radio and toggle buttons keep the system look, as on Windows.
  if (!GTK_IS_BUTTON(widget) || GTK_IS_TOGGLE_BUTTON(widget)) return;
  fitToPlace(widget);
  if (g_object_get_data(G_OBJECT(widget), kSkinnedKey)) return;
  g_object_set_data(G_OBJECT(widget), kSkinnedKey, GINT_TO_POINTER(1));
  g_signal_connect(widget, "draw", G_CALLBACK(onButtonDraw), nullptr);
  // Hover comes and goes through the state flags; focus may not repaint.
  g_signal_connect(widget, "focus-in-event", G_CALLBACK(+[](GtkWidget* w, GdkEvent*, gpointer) -> gboolean {
                     gtk_widget_queue_draw(w);
                     return FALSE;
                   }),
                   nullptr);
  g_signal_connect(widget, "focus-out-event", G_CALLBACK(+[](GtkWidget* w, GdkEvent*, gpointer) -> gboolean {
                     gtk_widget_queue_draw(w);
                     return FALSE;
                   }),
                   nullptr);
}

void skinTree(GtkWidget* widget, gpointer) {
  skinButton(widget);
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), skinTree, nullptr);
}

gboolean onParentSet(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count >= 1) {
    if (auto* widget = GTK_WIDGET(g_value_get_object(&values[0]))) skinTree(widget, nullptr);
  }
  return TRUE;  // stay installed
}

}  // namespace

void skinButtonsIn(GtkWidget* root) { skinTree(root, nullptr); }

void watchForButtons() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  g_signal_add_emission_hook(g_signal_lookup("parent-set", GTK_TYPE_WIDGET), 0, onParentSet, nullptr, nullptr);
}

}  // namespace skinning::gtk
