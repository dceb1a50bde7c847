// A second program linking the skinning library, for what the real program
// cannot be asked to do: apply a skin other than the start-up one. It stands
// in for the application shell's three services.
//   skin_host.exe <number>
// Writes host-result.txt beside itself: allocations made and still alive
// right after the skin was applied. Exit code 0, or -1 after the error box.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/fatal_error.h"
#include "app/memory.h"
#include "app/program_directory.h"
#include "skin/skin.h"
#include "skin/skin_hooks.h"

namespace {
int allocations = 0;
int alive = 0;
}  // namespace

namespace app {

const std::wstring& programDirectory() noexcept {
  static const std::wstring folder = [] {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring full(path, length);
    const auto slash = full.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : full.substr(0, slash);
  }();
  return folder;
}

void HeapFree::operator()(std::uint8_t* p) const noexcept {
  --alive;
  ::HeapFree(GetProcessHeap(), 0, p);
}

HeapBytes allocateBytes(std::size_t size) noexcept {
  void* p = HeapAlloc(GetProcessHeap(), 0, size);
  if (!p) reportFatalError(0, L"out of memory: " + std::to_wstring(size));
  ++allocations;
  ++alive;
  return HeapBytes(static_cast<std::uint8_t*>(p));
}

void reportFatalError(std::uint32_t code, const std::wstring& message) noexcept {
  const std::wstring text = L"运行时错误 " + std::to_wstring(code) + L"：" + message;
  MessageBoxW(nullptr, text.c_str(), L"skin_host", MB_OK | MB_ICONERROR);
  skin::unloadSkinKit();
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace app

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  const int number = std::wcstol(commandLine, nullptr, 10);
  skin::applyEmbeddedSkin(number);
  char line[64];
  const int length = std::snprintf(line, sizeof line, "allocations=%d alive=%d\n", allocations, alive);
  const std::wstring path = app::programDirectory() + L"\\host-result.txt";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, line, length, &written, nullptr);
  CloseHandle(file);
  skin::unloadSkinKit();
  skin::unloadSkinKit();  // the clean-up may run twice: harmless
  return 0;
}
