// MainWindow on GTK: one top-level window built from the layout, its two
// controls in the client area that the skinned frame gives it, and the
// window's own key rules.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/key_rules.h"
#include "shell/program.h"
#include "shell/window_layout.h"

namespace shell::gtk {

class MainWindow {
 public:
  // Makes the window hidden, skinned and centred on the work area. `live`
  // names the window while it exists and is cleared when it goes. Null when
  // the window cannot be made.
  static MainWindow* create(const WindowLayout& layout, Program& program, MainWindow*& live);

  // One control, kept in layout order. False when it cannot be made.
  bool addControl(const ControlLayout& c);
  void showControls();
  void show();
  void focusFirstControl();

  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

 private:
  struct Control {
    GtkWidget* widget;
    std::string name;
    FocusCandidate focus;
  };

  MainWindow(Program& program, MainWindow*& live);
  ~MainWindow();

  bool createWindow(const WindowLayout& layout);

  // Key rules (key_handling.cpp).
  bool handleKey(GdkEventKey& event);
  KeyContext keyContext() const;
  bool focusIsOnControl() const;
  void moveFocus(bool backwards);
  std::vector<FocusCandidate> focusCandidates() const;

  static gboolean onKeyEvent(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static void onButtonClicked(GtkButton* button, gpointer self);
  static void onDestroyed(GtkWidget* widget, gpointer self);

  Program& program_;
  MainWindow*& live_;
  GtkWindow* window_ = nullptr;
  GtkWidget* client_ = nullptr;
  GtkWidget* pageView_ = nullptr;  // the browser pane's view, whose page holds its own focus
  std::vector<Control> controls_;  // layout order
};

}  // namespace shell::gtk
