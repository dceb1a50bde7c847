// The shell on Windows: OLE, the program's folder, the layout carried in the
// resources, MainWindow, the message loop, the skin kit and the error box,
// answering the start-up sequence's steps.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "base/win32/com_ptr.h"
#include "shell/shell_platform.h"

namespace shell::win32 {

class MainWindow;

class Win32Shell final : public ShellPlatform {
 public:
  Win32Shell() = default;
  Win32Shell(const Win32Shell&) = delete;
  Win32Shell& operator=(const Win32Shell&) = delete;

  void startServices() override;
  void enterProgramDirectory() override;
  bool startToolkit() override { return true; }  // the window classes need nothing started
  LayoutError loadLayout(WindowLayout& out) override;

  void deliverPendingEvents() override;
  bool createHiddenWindow(const WindowLayout& layout, Program& program) override;
  bool createControl(const ControlLayout& control) override;
  void stackControls() override;
  void showControls() override;
  void onMainWindowCreated(Program& program) override;
  bool windowExists() const override;
  void showWindow() override;
  void focusFirstControl() override;

  void runLoop() override;
  void finishRunning() override {}
  void releaseServices() override;
  void showFatalBox(const wchar_t* text) override;
  [[noreturn]] void endAfterFatalError() override;

 private:
  std::optional<base::OleSession> ole_;
  std::wstring directory_;
  MainWindow* window_ = nullptr;  // while it exists
  HWND windowHandle_ = nullptr;   // as created, to ask whether it still exists
};

}  // namespace shell::win32
