// MainWindow: the client's one top-level window, built from the layout, with
// the refresh button and the browser pane. The object belongs to its window
// and goes away with it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shell/event_dispatcher.h"
#include "shell/key_rules.h"
#include "shell/window_layout.h"
#include "base/win32/unique_handle.h"

namespace app {

class MainWindow {
 public:
  // Builds the window and its controls, raises the created event and shows
  // the window. False when the window or a control could not be created.
  static bool build(const WindowLayout& layout, EventDispatcher& events) noexcept;

  // The window while it exists, else null.
  static MainWindow* instance() noexcept;

  HWND handle() const noexcept { return window_; }

  // The window's own key rules; true when the message was consumed.
  bool applyKeyRules(const MSG& message) noexcept;

  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

 private:
  struct Control {
    HWND window;
    std::string name;
    int id;
    FocusCandidate focus;
  };

  explicit MainWindow(const EventDispatcher& events);
  ~MainWindow();

  bool create(const WindowLayout& layout) noexcept;
  bool createControls(const WindowLayout& layout) noexcept;
  bool createControl(const ControlLayout& control) noexcept;
  void stackControls() noexcept;
  void showControls() noexcept;
  void focusFirstControl() noexcept;
  void moveFocus(bool backwards) noexcept;
  std::vector<FocusCandidate> focusCandidates() const;
  int controlIndexOf(HWND focused) const noexcept;

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  void onCommand(WPARAM wParam, LPARAM lParam) noexcept;
  void onActivate(WPARAM wParam) noexcept;
  LRESULT onNcDestroy(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  void onDestroy() noexcept;
  void onSetFont(WPARAM wParam) noexcept;
  LRESULT onGetFont() const noexcept;

  const EventDispatcher& events_;
  HWND window_ = nullptr;
  HFONT windowFont_ = nullptr;             // stock object, not owned
  std::vector<Control> controls_;          // layout order
  std::vector<base::UniqueFont> fonts_;    // the controls' own fonts
  HWND focusBeforeDeactivation_ = nullptr;
  bool creating_ = false;                  // inside CreateWindowExW: a failure there is build()'s to clean up
};

}  // namespace app
