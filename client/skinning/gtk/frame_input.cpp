// Pointer input on a skinned frame, answered from the shared hit-test: hover
// and press of the caption buttons, dragging the caption. Events of the
// children (the client area's own windows) are not the frame's.
#include "frame_window.h"

namespace skinning::gtk {
namespace {

using skinkit::frame::CaptionButton;
using skinkit::frame::HitArea;

bool ours(const Frame& f, GdkWindow* eventWindow) {
  return f.skinned && eventWindow == gtk_widget_get_window(GTK_WIDGET(f.window));
}

HitArea hitAt(const Frame& f, double x, double y) {
  return skinkit::frame::hitTest(f.layout, f.metrics, f.style, static_cast<int>(x), static_cast<int>(y));
}

void setHot(Frame& f, CaptionButton hot) {
  if (f.hot == hot) return;
  f.hot = hot;
  invalidate(f);
}

gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
  auto& f = *static_cast<Frame*>(data);
  if (!ours(f, event->window)) return FALSE;
  const CaptionButton under = skinkit::frame::buttonOf(hitAt(f, event->x, event->y));
  if (f.pressed != CaptionButton::Count) {
    const bool inside = under == f.pressed;
    if (inside != f.pressedInside) {
      f.pressedInside = inside;
      invalidate(f);
    }
    return TRUE;
  }
  setHot(f, under);
  return FALSE;
}

// The pointer coming in from outside brings no motion with it, and the
// crossing event's own coordinates are not always where the pointer is: ask.
gboolean onEnter(GtkWidget*, GdkEventCrossing* event, gpointer data) {
  auto& f = *static_cast<Frame*>(data);
  if (!ours(f, event->window) || f.pressed != CaptionButton::Count) return FALSE;
  GdkDevice* pointer = gdk_event_get_device(reinterpret_cast<GdkEvent*>(event));
  double x = event->x, y = event->y;
  if (pointer) gdk_window_get_device_position_double(event->window, pointer, &x, &y, nullptr);
  setHot(f, skinkit::frame::buttonOf(hitAt(f, x, y)));
  return FALSE;
}

gboolean onLeave(GtkWidget*, GdkEventCrossing* event, gpointer data) {
  auto& f = *static_cast<Frame*>(data);
  if (!f.skinned || f.pressed != CaptionButton::Count) return FALSE;
  setHot(f, CaptionButton::Count);  // also when the pointer moves into a child window
  return FALSE;
}

gboolean onPress(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& f = *static_cast<Frame*>(data);
  if (!ours(f, event->window) || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  if (event->type != GDK_BUTTON_PRESS) return TRUE;  // double clicks: nothing to maximise
  const HitArea hit = hitAt(f, event->x, event->y);
  const CaptionButton button = skinkit::frame::buttonOf(hit);
  if (button != CaptionButton::Count) {
    f.pressed = button;
    f.pressedInside = true;
    invalidate(f);
    return TRUE;
  }
  if (hit == HitArea::Caption || hit == HitArea::SystemMenu) {
    gtk_window_begin_move_drag(f.window, static_cast<gint>(event->button), static_cast<gint>(event->x_root),
                               static_cast<gint>(event->y_root), event->time);
    return TRUE;
  }
  return FALSE;  // the client area and the fixed border do nothing
}

gboolean onRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& f = *static_cast<Frame*>(data);
  if (!f.skinned || event->button != GDK_BUTTON_PRIMARY || f.pressed == CaptionButton::Count) return FALSE;
  const CaptionButton released = f.pressed;
  const bool act = ours(f, event->window) && skinkit::frame::buttonOf(hitAt(f, event->x, event->y)) == released;
  f.pressed = CaptionButton::Count;
  f.pressedInside = false;
  f.hot = act ? released : CaptionButton::Count;
  invalidate(f);
  if (!act) return TRUE;
  if (released == CaptionButton::Minimise) {
    f.hot = CaptionButton::Count;  // the pointer is not over it when the window comes back
    gtk_window_iconify(f.window);
  } else if (released == CaptionButton::Close) {
    // As the close box does: the window's delete-event handler decides.
    gtk_window_close(f.window);
  }
  return TRUE;
}

gboolean onGrabBroken(GtkWidget*, GdkEvent*, gpointer data) {
  auto& f = *static_cast<Frame*>(data);
  if (f.pressed == CaptionButton::Count) return FALSE;
  f.pressed = CaptionButton::Count;
  f.pressedInside = false;
  invalidate(f);
  return FALSE;
}

}  // namespace

void connectInput(Frame& f) {
  GtkWidget* w = GTK_WIDGET(f.window);
  gtk_widget_add_events(w, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                               GDK_LEAVE_NOTIFY_MASK | GDK_ENTER_NOTIFY_MASK);
  g_signal_connect(w, "motion-notify-event", G_CALLBACK(onMotion), &f);
  g_signal_connect(w, "enter-notify-event", G_CALLBACK(onEnter), &f);
  g_signal_connect(w, "leave-notify-event", G_CALLBACK(onLeave), &f);
  g_signal_connect(w, "button-press-event", G_CALLBACK(onPress), &f);
  g_signal_connect(w, "button-release-event", G_CALLBACK(onRelease), &f);
  g_signal_connect(w, "grab-broken-event", G_CALLBACK(onGrabBroken), &f);
}

}  // namespace skinning::gtk
