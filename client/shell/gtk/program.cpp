#include "program.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>

#include "app_identity.h"
#include "browser/gtk/browser_session.h"
#include "browser/gtk/rendering_setup.h"
#include "carried_layout.h"
#include "main_window.h"
#include "program_directory.h"
#include "shell/program.h"
#include "skinning/gtk/skin_frame.h"
#include "skinning/skin_catalog.h"
#include "utf8_text.h"

namespace shell::gtk {
namespace {

// The shell on GTK, answering the start-up sequence's steps.
class GtkShell final : public ShellPlatform {
 public:
  // The devices that decide how the page is drawn are looked for in deviceFolder.
  explicit GtkShell(const char* deviceFolder) : deviceFolder_(deviceFolder) {}

  void startServices() override {}  // the toolkit and the web engine start with the toolkit

  void enterProgramDirectory() override {
    // Like every file result here, whether the change of folder worked is not examined.
    const std::string folder = programDirectory();
    if (!folder.empty()) (void)!::chdir(folder.c_str());
  }

  bool startToolkit() override {
    nameProgram();
    // Before the toolkit starts: it and WebKit read the variables the plan sets.
    browser::gtk::prepareRendering(deviceFolder_);
    // No command line is read; the display comes from the environment.
    displayOpen_ = gtk_init_check(nullptr, nullptr);
    if (displayOpen_) nameWindowClass();
    return displayOpen_;
  }

  LayoutError loadLayout(WindowLayout& out) override { return loadCarriedLayout(out); }

  void deliverPendingEvents() override {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }

  bool createHiddenWindow(const WindowLayout& layout, Program& program) override {
    return MainWindow::create(layout, program, window_) != nullptr;
  }

  bool createControl(const ControlLayout& control) override { return window_ && window_->addControl(control); }

  // The fixed container already stacks its children by the order they went in.
  void stackControls() override {}

  void showControls() override {
    if (window_) window_->showControls();
  }

  // The start-up skin goes on while the window is hidden. A skin that cannot
  // be read leaves the system look; nothing fails. The pane's own pages (load
  // errors, a stopped page) wear the skin's colours.
  void onMainWindowCreated(Program&) override {
    skinning::gtk::applyEmbeddedSkin(skinning::startupSkinNumber);
    skinning::gtk::ContentColours colours{};
    if (skinning::gtk::skinContentColours(colours))
      browser::gtk::setOwnPageColours({colours.background, colours.text, colours.accent});
  }

  bool windowExists() const override { return window_ != nullptr; }

  void showWindow() override {
    if (window_) window_->show();
  }

  void focusFirstControl() override {
    if (window_) window_->focusFirstControl();
  }

  void runLoop() override {
    if (window_) gtk_main();  // ends when the window is destroyed
  }

  // The windows the pages opened, the engine's site data and helper processes.
  void finishRunning() override { browser::gtk::endBrowsing(); }

  // The skin engine is part of the program, so there is no library to unload.
  void releaseServices() override {}

  // The fatal-error dialog or, with no display, its text on standard error.
  void showFatalBox(const wchar_t* text) override {
    const std::string title =
        toUtf8(L"\u677e\u679c\u5821\u684c\u9762\u7248 - \u8fd0\u884c\u65f6\u9519\u8bef");  // 松果堡桌面版 - 运行时错误
    const std::string message = toUtf8(text);
    if (displayOpen_)
      skinning::gtk::runErrorDialog(title.c_str(), message.c_str());
    else
      std::fprintf(stderr, "%s\n%s\n", title.c_str(), message.c_str());
  }

  [[noreturn]] void endAfterFatalError() override {
    std::fflush(nullptr);
    // No destructors or exit handlers: the toolkit and the web engine may be
    // half built. WebKit's helper processes see their connection close and end.
    ::_exit(255);
  }

 private:
  const char* deviceFolder_;
  bool displayOpen_ = false;
  MainWindow* window_ = nullptr;  // while it exists
};

}  // namespace

int runProgram(const char* deviceFolder) {
  GtkShell shell(deviceFolder);
  Program program(shell);
  return program.run();
}

}  // namespace shell::gtk
