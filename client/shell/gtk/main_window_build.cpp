// Building MainWindow from the layout, in the order the program relies on:
// events suspended, window hidden and centred on the monitor's work area,
// controls from the last in the layout to the first, stacked in layout order,
// the created event raised before the window is first shown.
#include <new>

#include "browser/gtk/game_browser_pane.h"
#include "browser/gtk/refresh_command.h"
#include "browser/pane_settings.h"
#include "button.h"
#include "main_window.h"
#include "shell/window_placement.h"
#include "skinning/gtk/skin_frame.h"
#include "window_icon.h"

namespace app {
namespace {

// WS_TABSTOP as the layout stores it.
constexpr std::uint32_t kTabStopStyle = 0x00010000;

void deliverPendingEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

Origin centredOnWorkArea(int width, int height) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  GdkRectangle area{0, 0, width, height};
  if (monitor) gdk_monitor_get_workarea(monitor, &area);
  const Origin inside = centredOrigin(area.width, area.height, width, height);
  return {area.x + inside.x, area.y + inside.y};
}

}  // namespace

bool MainWindow::build(const WindowLayout& layout, EventDispatcher& events) {
  deliverPendingEvents();
  events.suspend();

  auto* self = new (std::nothrow) MainWindow(events);
  if (!self) return false;
  if (!self->create(layout)) {
    delete self;
    return false;
  }
  setInstance(self);
  // On failure the hidden window stays as it is: the fatal path follows at once.
  if (!self->createControls(layout)) return false;
  self->showControls();

  deliverPendingEvents();
  events.resume();
  events.raise(layout.name, "created");

  if (!instance()) return true;  // a handler closed it
  gtk_widget_show(GTK_WIDGET(self->window_));
  self->focusFirstControl();
  return true;
}

bool MainWindow::create(const WindowLayout& layout) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window) return false;
  window_ = GTK_WINDOW(window);
  gtk_window_set_title(window_, layout.title.c_str());
  gtk_window_set_resizable(window_, FALSE);
  gtk_window_set_type_hint(window_, GDK_WINDOW_TYPE_HINT_NORMAL);
  setCarriedIcon(window_);

  client_ = skin::gtk::attachFrame(window_, layout.width, layout.height);
  if (!client_) {
    gtk_widget_destroy(window);
    return false;
  }
  const Origin at = centredOnWorkArea(layout.width, layout.height);
  gtk_window_move(window_, at.x, at.y);

  g_signal_connect(window, "key-press-event", G_CALLBACK(&MainWindow::onKeyEvent), this);
  g_signal_connect(window, "key-release-event", G_CALLBACK(&MainWindow::onKeyEvent), this);
  g_signal_connect(window, "destroy", G_CALLBACK(&MainWindow::onDestroyed), this);
  return true;
}

bool MainWindow::createControls(const WindowLayout& layout) {
  for (std::size_t i = layout.controls.size(); i-- > 0;)
    if (!createControl(layout.controls[i])) return false;
  // A GtkFixed draws its children in the order they were put in, so the
  // control first in the layout, put in last, is on top.
  std::vector<Control> inLayoutOrder(controls_.rbegin(), controls_.rend());
  controls_ = std::move(inLayoutOrder);
  return true;
}

bool MainWindow::createControl(const ControlLayout& c) {
  GtkWidget* widget = nullptr;
  if (c.kind == ControlKind::Button) {
    widget = createButton(c);
    if (widget) g_signal_connect(widget, "clicked", G_CALLBACK(&MainWindow::onButtonClicked), this);
  } else {
    browser::PaneSettings settings;
    if (browser::loadPaneSettings(c.settings.data(), c.settings.size(), settings) != browser::SettingsError::None)
      return false;
    browser::gtk::GameBrowserPane* pane = browser::gtk::GameBrowserPane::create(settings);
    if (pane) {
      widget = pane->widget();
      pageView_ = widget;
      browser::gtk::setRefreshTarget(pane);
    }
  }
  if (!widget) return false;
  gtk_widget_set_size_request(widget, c.width, c.height);
  gtk_fixed_put(GTK_FIXED(client_), widget, c.left, c.top);
  controls_.push_back({widget, c.name, {c.visible != 0, true, (c.style & kTabStopStyle) != 0, c.focusOrder}});
  return true;
}

void MainWindow::showControls() {
  for (const Control& c : controls_)
    if (c.focus.visible) gtk_widget_show_all(c.widget);
  gtk_widget_show(client_);
}

}  // namespace app
