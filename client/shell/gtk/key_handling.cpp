// The window's own key rules, run from the top-level window's key signals,
// which GTK emits before the focused widget (the web view included) sees the
// key. What the page has up of its own (a composition, a dialog WebKit draws
// inside the view) takes its keys first.
#include <cstdint>

#include "browser/gtk/page_ui.h"
#include "main_window.h"

namespace shell::gtk {
namespace {

// The key in the numbering the shared rules use; 0 for keys they do not name.
std::uint32_t ruleKey(guint keyval) {
  switch (keyval) {
    case GDK_KEY_Tab:
    case GDK_KEY_KP_Tab:
    case GDK_KEY_ISO_Left_Tab:  // Shift+Tab
      return keys::kTab;
    case GDK_KEY_Escape: return keys::kEscape;
    case GDK_KEY_F1: return keys::kF1;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter: return keys::kReturn;
    default: return 0;
  }
}

}  // namespace

gboolean MainWindow::onKeyEvent(GtkWidget*, GdkEventKey* event, gpointer self) {
  return static_cast<MainWindow*>(self)->handleKey(*event) ? TRUE : FALSE;
}

// True when the key was dealt with here and goes no further.
bool MainWindow::handleKey(GdkEventKey& event) {
  const std::uint32_t message = event.type == GDK_KEY_PRESS ? keys::kKeyDown : keys::kKeyUp;
  const std::uint32_t key = ruleKey(event.keyval);
  const bool shift = (event.state & GDK_SHIFT_MASK) != 0;
  switch (decidePageKey(message, key, shift, keyContext())) {
    case PageKeyAction::WindowRules: break;
    case PageKeyAction::Dispatch: return false;
    case PageKeyAction::Consume: return true;
    case PageKeyAction::CancelDialog: browser::gtk::cancelPageDialog(pageView_, &event); return true;
    case PageKeyAction::DialogFocusNext: browser::gtk::movePageDialogFocus(pageView_, false); return true;
    case PageKeyAction::DialogFocusPrevious: browser::gtk::movePageDialogFocus(pageView_, true); return true;
  }
  switch (decideKey(message, key, shift, focusIsOnControl())) {
    case KeyAction::Dispatch: return false;
    case KeyAction::Consume: return true;
    case KeyAction::Close: gtk_window_close(window_); return true;  // as the close box does
    case KeyAction::FocusNext: moveFocus(false); return true;
    case KeyAction::FocusPrevious: moveFocus(true); return true;
  }
  return false;
}

KeyContext MainWindow::keyContext() const {
  KeyContext context;
  context.composing = pageView_ && browser::gtk::pageIsComposing(pageView_);
  context.pageDialog = pageView_ && browser::gtk::shownPageDialog(pageView_);
  GtkWidget* focused = gtk_window_get_focus(window_);
  for (const Control& c : controls_)
    if (focused && c.widget == focused && GTK_IS_BUTTON(focused)) context.focusOnButton = true;
  return context;
}

// The focused widget, or its parent, is one of the controls. While the web
// view has the focus, the focus is inside its page, a level below the view
// that GTK does not see, as inside the browser control's own windows: that
// matches no control.
bool MainWindow::focusIsOnControl() const {
  GtkWidget* focused = gtk_window_get_focus(window_);
  if (!focused || (pageView_ && focused == pageView_)) return false;
  std::vector<std::uintptr_t> handles;
  for (const Control& c : controls_) handles.push_back(reinterpret_cast<std::uintptr_t>(c.widget));
  return matchFocusedControl(reinterpret_cast<std::uintptr_t>(focused),
                             reinterpret_cast<std::uintptr_t>(gtk_widget_get_parent(focused)), handles) >= 0;
}

void MainWindow::moveFocus(bool backwards) {
  std::vector<std::uintptr_t> handles;
  for (const Control& c : controls_) handles.push_back(reinterpret_cast<std::uintptr_t>(c.widget));
  GtkWidget* focused = gtk_window_get_focus(window_);
  const int current =
      matchFocusedControl(reinterpret_cast<std::uintptr_t>(focused),
                          focused ? reinterpret_cast<std::uintptr_t>(gtk_widget_get_parent(focused)) : 0, handles);
  const int next = nextInTabOrder(focusCandidates(), current, backwards);
  if (next >= 0) gtk_widget_grab_focus(controls_[static_cast<std::size_t>(next)].widget);
}

}  // namespace shell::gtk
