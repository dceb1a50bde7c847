#include "program.h"

#include <windows.h>

#include "shell/window_layout.h"
#include "fatal_error.h"
#include "handlers.h"
#include "layout_resource.h"
#include "lifecycle.h"
#include "main_window.h"
#include "message_loop.h"
#include "program_directory.h"
#include "wide_text.h"

namespace app {

void takeProgramDirectory() noexcept;  // program_directory.cpp

int runProgram() noexcept {
  Lifecycle& life = lifecycle();
  life.startOle();

  takeProgramDirectory();
  ::SetCurrentDirectoryW(programDirectory().c_str());

  WindowLayout layout;
  const LayoutError error = loadEmbeddedLayout(layout);
  if (error != LayoutError::None)
    reportFatalError(0, L"\u8f7d\u5165\u7a97\u53e3\u5e03\u5c40\u6570\u636e\u5931\u8d25\uff08" +  // 载入窗口布局数据失败（
                            widen(describe(error)) + L"\uff09\u3002");                          // ）。
  if (!bindHandlers(layout, life.events))
    reportFatalError(0, L"\u8f7d\u5165\u7a97\u53e3\u5e03\u5c40\u6570\u636e\u5931\u8d25\uff08"
                        L"unknown event handler\uff09\u3002");

  if (!MainWindow::build(layout, life.events))
    reportFatalError(0, L"\u8f7d\u5165\u542f\u52a8\u7a97\u53e3\u5931\u8d25\u3002");  // 载入启动窗口失败。

  runMessageLoop();
  life.cleanUp();
  return 0;
}

}  // namespace app
