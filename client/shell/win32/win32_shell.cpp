/*
 * Answers the start-up steps by passing each to the window, the loop, the layout resource or the
 * skin kit. The steps share state: the folder found early is handed to the skin later, and
 * creating the window sets the handle that the existence check and showing use. Steps that need
 * the window object do nothing, or report false, while there is none.
 */
#include "win32_shell.h"

#include "fatal_box.h"
#include "layout_resource.h"
#include "main_window.h"
#include "message_loop.h"
#include "out_of_memory.h"
#include "program_directory.h"
#include "skinning/win32/skin.h"

namespace shell::win32 {

void Win32Shell::startServices() { ole_.emplace(); }  // the browser control needs OLE

void Win32Shell::enterProgramDirectory() {
  directory_ = findProgramDirectory();
  ::SetCurrentDirectoryW(directory_.c_str());
}

LayoutError Win32Shell::loadLayout(WindowLayout& out) { return loadEmbeddedLayout(out); }

void Win32Shell::deliverPendingEvents() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {  // keep it for the message loop
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      // Leave at once: another PeekMessageW would fetch the quit message just posted again, and
      // this loop would never end.
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

bool Win32Shell::createHiddenWindow(const WindowLayout& layout, Program& program) {
  MainWindow* window = MainWindow::create(layout, program, window_);
  // The handle is kept apart from the object, so that windowExists can ask the system without
  // touching a window that may be gone.
  windowHandle_ = window ? window->handle() : nullptr;
  return window != nullptr;
}

bool Win32Shell::createControl(const ControlLayout& control) { return window_ && window_->addControl(control); }

void Win32Shell::stackControls() {
  if (window_) window_->stackControls();
}

void Win32Shell::showControls() {
  if (window_) window_->showControls();
}

// The start-up skin goes on while the window is hidden. A skin that cannot be
// applied ends the program here, before it is shown.
void Win32Shell::onMainWindowCreated(Program& program) {
  const skinning::win32::SkinFailure failure =
      skinning::win32::applyEmbeddedSkin(skinning::startupSkinNumber, directory_);
  // Tested first because reportOutOfMemory does not return, so this kind never reaches the general
  // failure below and its box names the size.
  if (failure.kind == skinning::win32::SkinFailure::Kind::OutOfMemory)
    reportOutOfMemory(program, failure.bytesRequested);
  if (failure) program.fail(failure.code, failure.message);
}

// False before creation too, since a null handle is no window.
bool Win32Shell::windowExists() const { return ::IsWindow(windowHandle_) != FALSE; }

void Win32Shell::showWindow() {
  ::ShowWindow(windowHandle_, SW_SHOWNORMAL);
  ::UpdateWindow(windowHandle_);
}

void Win32Shell::focusFirstControl() {
  if (window_) window_->focusFirstControl();
}

// Passes the member itself, not a copy, so the loop follows changes to it.
void Win32Shell::runLoop() { runMessageLoop(window_); }

void Win32Shell::releaseServices() {
  // The skin kit goes before OLE is ended.
  skinning::win32::unloadSkinKit();
  if (ole_) ole_->end();
}

void Win32Shell::showFatalBox(const wchar_t* text) { shell::win32::showFatalBox(text); }

// Ends the process without unwinding the stack, so the destructors of the shell and the program do
// not run.
void Win32Shell::endAfterFatalError() { ::ExitProcess(static_cast<UINT>(-1)); }

}  // namespace shell::win32
