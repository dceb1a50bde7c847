// What the program's start-up, shutdown and fatal path ask of the platform
// they run on. Program (shell/program.h) calls these in one fixed order; each
// platform's shell answers them with its own toolkit.
#pragma once

#include "shell/window_layout.h"

namespace shell {

class Program;

class ShellPlatform {
 public:
  // First of all: what the controls need running (OLE for the browser
  // control on Windows).
  virtual void startServices() = 0;
  // Makes the executable's folder the current directory; whether that worked
  // is not examined.
  virtual void enterProgramDirectory() = 0;
  // Starts the windowing toolkit; false when it cannot run (no display). The
  // layout is still read and bound, so that a damaged one is named first.
  virtual bool startToolkit() = 0;
  virtual LayoutError loadLayout(WindowLayout& out) = 0;

  // Building the main window. Every event of the window and its controls is
  // raised through program.events().
  virtual void deliverPendingEvents() = 0;
  // The top-level window, hidden, at its place and exact size.
  virtual bool createHiddenWindow(const WindowLayout& layout, Program& program) = 0;
  // One control, kept in layout order: the last in the layout is made first.
  virtual bool createControl(const ControlLayout& control) = 0;
  // Puts the controls in stacking order by their layout order.
  virtual void stackControls() = 0;
  // Shows the visible controls without activating them; the window stays hidden.
  virtual void showControls() = 0;
  // The created event's routine: runs with the window hidden and its controls
  // in place. It may end the program through program.fail().
  virtual void onMainWindowCreated(Program& program) = 0;
  // False once the window has been destroyed.
  virtual bool windowExists() const = 0;
  virtual void showWindow() = 0;
  virtual void focusFirstControl() = 0;

  // Until the window is gone.
  virtual void runLoop() = 0;
  // After the loop of a normal end, before the clean-up.
  virtual void finishRunning() = 0;
  // The platform's part of the clean-up, on either end, after events have
  // stopped for good: what startServices and the created event started.
  virtual void releaseServices() = 0;

  // The fatal-error box with the complete text; returns once it is dismissed.
  // It must not need the heap when `text` came from a failed allocation.
  virtual void showFatalBox(const wchar_t* text) = 0;
  // Ends the process after a fatal error and its clean-up.
  [[noreturn]] virtual void endAfterFatalError() = 0;

 protected:
  ~ShellPlatform() = default;
};

}  // namespace shell
