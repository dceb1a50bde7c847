// MainWindow on GTK: one top-level window built from the layout, its two
// controls in the client area that the skinned frame gives it, and the
// window's own key rules.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/event_dispatcher.h"
#include "shell/key_rules.h"
#include "shell/window_layout.h"

namespace app {

class MainWindow {
 public:
  // Builds the window hidden with event delivery suspended, raises its
  // created event, then shows it with the focus on the first control. False
  // when the window or a control cannot be made.
  static bool build(const WindowLayout& layout, EventDispatcher& events);
  // The window while it exists, else null.
  static MainWindow* instance();

  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

 private:
  struct Control {
    GtkWidget* widget;
    std::string name;
    FocusCandidate focus;
  };

  explicit MainWindow(EventDispatcher& events);
  ~MainWindow() = default;
  static void setInstance(MainWindow* window);

  bool create(const WindowLayout& layout);
  bool createControls(const WindowLayout& layout);
  bool createControl(const ControlLayout& c);
  void showControls();
  void focusFirstControl();

  // Key rules (key_handling.cpp).
  bool handleKey(GdkEventKey& event);
  KeyContext keyContext() const;
  bool focusIsOnControl() const;
  void moveFocus(bool backwards);
  std::vector<FocusCandidate> focusCandidates() const;

  static gboolean onKeyEvent(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static void onButtonClicked(GtkButton* button, gpointer self);
  static void onDestroyed(GtkWidget* widget, gpointer self);

  EventDispatcher& events_;
  GtkWindow* window_ = nullptr;
  GtkWidget* client_ = nullptr;
  GtkWidget* pageView_ = nullptr;  // the browser pane's view, whose page holds its own focus
  std::vector<Control> controls_;   // layout order
};

}  // namespace app
