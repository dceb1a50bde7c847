// MainWindow: the client's one top-level window, built from the layout, with
// the refresh button and the browser pane. The object belongs to its window
// and goes away with it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shell/key_rules.h"
#include "shell/program.h"
#include "shell/window_layout.h"
#include "base/win32/unique_handle.h"

namespace shell::win32 {

class MainWindow {
 public:
  // Creates the window hidden, centred, at the layout's exact outer size.
  // `live` names the window while it exists and is cleared when it goes.
  // Null when the window could not be created.
  static MainWindow* create(const WindowLayout& layout, Program& program, MainWindow*& live) noexcept;

  HWND handle() const noexcept { return window_; }

  // One control, hidden, kept in layout order. False when it could not be made.
  bool addControl(const ControlLayout& control) noexcept;
  void stackControls() noexcept;
  void showControls() noexcept;
  void focusFirstControl() noexcept;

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

  MainWindow(Program& program, MainWindow*& live);
  ~MainWindow();

  bool createWindow(const WindowLayout& layout) noexcept;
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

  Program& program_;
  MainWindow*& live_;
  HWND window_ = nullptr;
  HFONT windowFont_ = nullptr;           // stock object, not owned
  std::vector<Control> controls_;        // layout order
  std::vector<base::UniqueFont> fonts_;  // the controls' own fonts
  HWND focusBeforeDeactivation_ = nullptr;
  bool creating_ = false;  // inside CreateWindowExW: a failure there is create()'s to clean up
};

}  // namespace shell::win32
