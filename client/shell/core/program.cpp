#include "shell/program.h"

#include <cstdlib>

#include "shell/fatal_text.h"
#include "shell/named_handlers.h"

namespace shell {
namespace {

constexpr wchar_t kLayoutFailed[] =
    L"\u8f7d\u5165\u7a97\u53e3\u5e03\u5c40\u6570\u636e\u5931\u8d25\uff08";  // 载入窗口布局数据失败（
constexpr wchar_t kLayoutFailedEnd[] = L"\uff09\u3002";                     // ）。
constexpr wchar_t kWindowFailed[] = L"\u8f7d\u5165\u542f\u52a8\u7a97\u53e3\u5931\u8d25\u3002";  // 载入启动窗口失败。

std::wstring widenAscii(const char* text) {
  std::wstring wide;
  for (; *text; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
  return wide;
}

}  // namespace

int Program::run() noexcept {
  platform_.startServices();
  platform_.enterProgramDirectory();
  const bool toolkitRunning = platform_.startToolkit();

  WindowLayout layout;
  const LayoutError error = platform_.loadLayout(layout);
  if (error != LayoutError::None) fail(0, kLayoutFailed + widenAscii(describe(error)) + kLayoutFailedEnd);
  if (!bindHandlers(layout)) fail(0, std::wstring(kLayoutFailed) + L"unknown event handler" + kLayoutFailedEnd);

  if (!toolkitRunning || !buildMainWindow(layout)) fail(0, kWindowFailed);

  platform_.runLoop();
  platform_.finishRunning();
  cleanUp();
  return 0;
}

// The routines the layout may name, each handed the program.
void Program::onMainWindowCreated(void* program) {
  auto* self = static_cast<Program*>(program);
  self->platform_.onMainWindowCreated(*self);
}

void Program::onRefreshClicked(void* program) { static_cast<Program*>(program)->refresh_.run(); }

bool Program::bindHandlers(const WindowLayout& layout) {
  const NamedHandler handlers[] = {
      {"onMainWindowCreated", &Program::onMainWindowCreated},
      {"onRefreshClicked", &Program::onRefreshClicked},
  };
  return bindNamedHandlers(layout, events_, handlers, this);
}

bool Program::buildMainWindow(const WindowLayout& layout) {
  platform_.deliverPendingEvents();
  events_.suspend();

  if (!platform_.createHiddenWindow(layout, *this)) return false;
  // On failure the hidden window stays as it is: the fatal path follows at
  // once, and destroying the window here would end the box's own message
  // loop on Windows before the user has seen it.
  for (std::size_t i = layout.controls.size(); i-- > 0;)
    if (!platform_.createControl(layout.controls[i])) return false;
  platform_.stackControls();
  platform_.showControls();

  platform_.deliverPendingEvents();
  events_.resume();
  events_.raise(layout.name, "created");

  if (!platform_.windowExists()) return true;  // a handler closed it
  platform_.showWindow();
  platform_.focusFirstControl();
  return true;
}

void Program::fail(std::uint32_t code, const std::wstring& message) noexcept {
  failWithText(fatalErrorText(code, message).c_str());
}

void Program::failWithText(const wchar_t* text) noexcept {
  events_.stop();
  if (!failing_) {  // a failure while the box is up goes straight to the end
    failing_ = true;
    platform_.showFatalBox(text);
  }
  cleanUp();
  platform_.endAfterFatalError();
  std::abort();  // not reached: the platform's end does not return
}

void Program::cleanUp() noexcept {
  if (cleanedUp_) return;
  cleanedUp_ = true;
  events_.stop();
  platform_.releaseServices();
}

}  // namespace shell
