#include "program.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include "app_identity.h"
#include "browser/gtk/browser_session.h"
#include "browser/gtk/rendering_setup.h"
#include "carried_layout.h"
#include "fatal_error.h"
#include "handlers.h"
#include "lifecycle.h"
#include "main_window.h"
#include "program_directory.h"
#include "utf8_text.h"

namespace app {
namespace {

const std::wstring kLayoutFailed = L"\u8f7d\u5165\u7a97\u53e3\u5e03\u5c40\u6570\u636e\u5931\u8d25\uff08";  // 载入窗口布局数据失败（
const std::wstring kLayoutFailedEnd = L"\uff09\u3002";                                                // ）。
const std::wstring kWindowFailed = L"\u8f7d\u5165\u542f\u52a8\u7a97\u53e3\u5931\u8d25\u3002";         // 载入启动窗口失败。

std::wstring widenAscii(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

}  // namespace

int runProgram(const char* deviceFolder) {
  Lifecycle& life = lifecycle();

  // Like every file result here, whether the change of folder worked is not examined.
  const std::string folder = programDirectory();
  if (!folder.empty()) (void)!::chdir(folder.c_str());

  nameProgram();
  // Before the toolkit starts: it and WebKit read the variables the plan sets.
  browser::gtk::prepareRendering(deviceFolder);
  // No command line is read; the display comes from the environment.
  life.displayOpen = gtk_init_check(nullptr, nullptr);
  if (life.displayOpen) nameWindowClass();

  WindowLayout layout;
  const LayoutError error = loadCarriedLayout(layout);
  if (error != LayoutError::None) reportFatalError(0, kLayoutFailed + widenAscii(describe(error)) + kLayoutFailedEnd);
  if (!bindHandlers(layout, life.events))
    reportFatalError(0, kLayoutFailed + L"unknown event handler" + kLayoutFailedEnd);

  if (!life.displayOpen || !MainWindow::build(layout, life.events)) reportFatalError(0, kWindowFailed);

  if (MainWindow::instance()) gtk_main();  // ends when the window is destroyed
  browser::gtk::endBrowsing();
  life.cleanUp();
  return 0;
}

}  // namespace app
