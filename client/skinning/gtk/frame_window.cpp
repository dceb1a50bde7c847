#include "frame_window.h"

#include <algorithm>
#include <vector>

#include "skin_in_force.h"
#include "skinning/gtk/skin_frame.h"

namespace skinning::gtk {
namespace {

constexpr char kFrameKey[] = "pinefort-skin-frame";

std::vector<Frame*>& frames() {
  static std::vector<Frame*> all;
  return all;
}

void forgetFrame(gpointer data) {
  auto* frame = static_cast<Frame*>(data);
  auto& all = frames();
  all.erase(std::remove(all.begin(), all.end(), frame), all.end());
  delete frame;
}

// Dialogs have a close button only and no icon, as message boxes do.
skinkit::frame::FrameStyle styleFor(GtkWindow* window) {
  skinkit::frame::FrameStyle style;
  const bool dialog = gtk_window_get_type_hint(window) == GDK_WINDOW_TYPE_HINT_DIALOG;
  style.systemMenu = true;
  style.minimiseBox = !dialog;
  style.icon = !dialog;
  return style;
}

// Without a skin the window manager draws the frame; the client area is the
// outer size less a frame of the kit's default metrics, so the whole window
// comes out at about the asked size under a common window manager.
skinkit::frame::FrameLayout plainLayout(int width, int height) {
  return skinkit::frame::layoutFrame(width, height, skinkit::frame::scaleMetrics(skinkit::FrameMetrics{}, 96),
                                     skinkit::frame::FrameStyle{});
}

void place(Frame& f) {
  const SkinInForce* inForce = skinInForce();
  f.skinned = inForce != nullptr;
  skinkit::frame::Rect client;
  if (f.skinned) {
    f.metrics = skinkit::frame::scaleMetrics(inForce->skin.metrics, inForce->dpi);
    f.layout = skinkit::frame::layoutFrame(f.outerWidth, f.outerHeight, f.metrics, f.style);
    client = f.layout.client;
    gtk_widget_set_size_request(f.outer, f.outerWidth, f.outerHeight);
  } else {
    const auto plain = plainLayout(f.outerWidth, f.outerHeight);
    client = {0, 0, plain.client.width(), plain.client.height()};
    gtk_widget_set_size_request(f.outer, client.width(), client.height());
  }
  gtk_window_set_decorated(f.window, !f.skinned);
  gtk_widget_set_app_paintable(GTK_WIDGET(f.window), f.skinned);
  gtk_fixed_move(GTK_FIXED(f.outer), f.client, client.left, client.top);
  gtk_widget_set_size_request(f.client, client.width(), client.height());
  f.hot = f.pressed = skinkit::frame::CaptionButton::Count;
  f.pressedInside = false;
  if (f.skinned) skinButtonsIn(GTK_WIDGET(f.window));
  updateShape(f);
  invalidate(f);
}

void onWindowStateShown(GObject*, GParamSpec*, gpointer data) { invalidate(*static_cast<Frame*>(data)); }

}  // namespace

Frame* frameOf(GtkWindow* window) {
  return window ? static_cast<Frame*>(g_object_get_data(G_OBJECT(window), kFrameKey)) : nullptr;
}

void invalidate(Frame& f) {
  f.surfaceValid = false;
  gtk_widget_queue_draw(GTK_WIDGET(f.window));
}

void skinChanged() {
  for (Frame* f : frames()) place(*f);
}

GtkWidget* attachFrame(GtkWindow* window, int outerWidth, int outerHeight) {
  if (!window) return nullptr;
  if (Frame* existing = frameOf(window)) return existing->client;
  auto* f = new Frame;
  f->window = window;
  f->outerWidth = std::max(outerWidth, 1);
  f->outerHeight = std::max(outerHeight, 1);
  f->style = styleFor(window);
  f->outer = gtk_fixed_new();
  f->client = gtk_fixed_new();
  gtk_fixed_put(GTK_FIXED(f->outer), f->client, 0, 0);
  gtk_container_add(GTK_CONTAINER(window), f->outer);
  gtk_widget_show(f->outer);
  gtk_widget_show(f->client);
  gtk_window_set_resizable(window, FALSE);
  g_object_set_data_full(G_OBJECT(window), kFrameKey, f, forgetFrame);
  frames().push_back(f);
  watchForButtons();
  connectPaint(*f);
  connectInput(*f);
  for (const char* property : {"notify::is-active", "notify::title", "notify::icon", "notify::sensitive"})
    g_signal_connect(window, property, G_CALLBACK(onWindowStateShown), f);
  place(*f);
  return f->client;
}

}  // namespace skinning::gtk
