// Building MainWindow from the layout: the window hidden, skinned and centred
// on the monitor's work area, each control, their showing. The order of these
// steps is the start-up sequence's (shell/program.h).
#include <new>

#include "browser/gtk/game_browser_pane.h"
#include "browser/pane_settings.h"
#include "button.h"
#include "main_window.h"
#include "shell/window_placement.h"
#include "skinning/gtk/skin_frame.h"
#include "window_icon.h"

namespace shell::gtk {
namespace {

// WS_TABSTOP as the layout stores it.
constexpr std::uint32_t kTabStopStyle = 0x00010000;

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

MainWindow* MainWindow::create(const WindowLayout& layout, Program& program, MainWindow*& live) {
  auto* self = new (std::nothrow) MainWindow(program, live);
  if (!self) return nullptr;
  if (!self->createWindow(layout)) {
    delete self;
    return nullptr;
  }
  return self;
}

bool MainWindow::createWindow(const WindowLayout& layout) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window) return false;
  window_ = GTK_WINDOW(window);
  gtk_window_set_title(window_, layout.title.c_str());
  gtk_window_set_resizable(window_, FALSE);
  gtk_window_set_type_hint(window_, GDK_WINDOW_TYPE_HINT_NORMAL);
  setCarriedIcon(window_);

  client_ = skinning::gtk::attachFrame(window_, layout.width, layout.height);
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

bool MainWindow::addControl(const ControlLayout& c) {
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
      program_.refresh().setTarget(pane);
    }
  }
  if (!widget) return false;
  gtk_widget_set_size_request(widget, c.width, c.height);
  // A GtkFixed draws its children in the order they were put in, so the
  // control first in the layout, put in last, is on top.
  gtk_fixed_put(GTK_FIXED(client_), widget, c.left, c.top);
  controls_.insert(controls_.begin(),
                   Control{widget, c.name, {c.visible != 0, true, (c.style & kTabStopStyle) != 0, c.focusOrder}});
  return true;
}

void MainWindow::showControls() {
  for (const Control& c : controls_)
    if (c.focus.visible) gtk_widget_show_all(c.widget);
  gtk_widget_show(client_);
}

void MainWindow::show() { gtk_widget_show(GTK_WIDGET(window_)); }

}  // namespace shell::gtk
