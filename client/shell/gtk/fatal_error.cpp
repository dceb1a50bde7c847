#include "fatal_error.h"

#include <unistd.h>

#include <cstdio>

#include "lifecycle.h"
#include "shell/fatal_text.h"
#include "skinning/gtk/skin_frame.h"
#include "utf8_text.h"

namespace app {

void reportFatalError(std::uint32_t code, const std::wstring& message) {
  static bool reporting = false;
  Lifecycle& life = lifecycle();
  life.events.stop();
  if (!reporting) {  // a failure while the dialog is up goes straight to the end
    reporting = true;
    const std::string title = toUtf8(L"\u677e\u679c\u5821\u684c\u9762\u7248 - \u8fd0\u884c\u65f6\u9519\u8bef");  // 松果堡桌面版 - 运行时错误
    const std::string text = toUtf8(fatalErrorText(code, message));
    if (life.displayOpen)
      skin::gtk::runErrorDialog(title.c_str(), text.c_str());
    else
      std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
  }
  life.cleanUp();
  std::fflush(nullptr);
  // No destructors or exit handlers: the toolkit and the web engine may be
  // half built. WebKit's helper processes see their connection close and end.
  ::_exit(255);
}

}  // namespace app
