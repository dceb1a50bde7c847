#include "main_window.h"

namespace shell::gtk {

MainWindow::MainWindow(Program& program, MainWindow*& live) : program_(program), live_(live) { live_ = this; }

MainWindow::~MainWindow() {
  if (live_ == this) live_ = nullptr;
}

void MainWindow::onButtonClicked(GtkButton* button, gpointer data) {
  auto* self = static_cast<MainWindow*>(data);
  for (const Control& c : self->controls_)
    if (c.widget == GTK_WIDGET(button)) {
      self->program_.events().raise(c.name, "clicked");
      return;
    }
}

// Closing (the close box or Esc) destroys the window; with no window left
// the main loop ends.
void MainWindow::onDestroyed(GtkWidget*, gpointer data) {
  delete static_cast<MainWindow*>(data);
  if (gtk_main_level() > 0) gtk_main_quit();
}

void MainWindow::focusFirstControl() {
  const int first = initialFocus(focusCandidates());
  if (first >= 0) gtk_widget_grab_focus(controls_[static_cast<std::size_t>(first)].widget);
}

std::vector<FocusCandidate> MainWindow::focusCandidates() const {
  std::vector<FocusCandidate> candidates;
  for (const Control& c : controls_) {
    FocusCandidate f = c.focus;
    f.visible = f.visible && gtk_widget_get_visible(c.widget);
    f.enabled = f.enabled && gtk_widget_is_sensitive(c.widget);
    candidates.push_back(f);
  }
  return candidates;
}

}  // namespace shell::gtk
