// A second program linking the skinning library, for what the real program
// cannot be asked to do: apply a skin other than the start-up one.
//   skin_host.exe <number>
// Writes host-result.txt beside itself: skin copies made and still alive
// right after the skin was applied. Exit code 0, or -1 after the error box.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "skinning/win32/skin.h"

namespace {
int allocations = 0;
int alive = 0;

std::wstring programDirectory() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring full(path, length);
  const auto slash = full.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : full.substr(0, slash);
}
}  // namespace

// The skin copy is the skinning library's only array allocation: count it.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  void* p = HeapAlloc(GetProcessHeap(), 0, size);
  if (p) ++allocations, ++alive;
  return p;
}
void operator delete[](void* p) noexcept {
  if (!p) return;
  --alive;
  HeapFree(GetProcessHeap(), 0, p);
}
void operator delete[](void* p, std::size_t) noexcept { operator delete[](p); }

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  const int number = std::wcstol(commandLine, nullptr, 10);
  const std::wstring folder = programDirectory();
  const skinning::win32::SkinFailure failure = skinning::win32::applyEmbeddedSkin(number, folder);
  if (failure) {
    const std::wstring text = L"运行时错误 " + std::to_wstring(failure.code) + L"：" + failure.message;
    MessageBoxW(nullptr, text.c_str(), L"skin_host", MB_OK | MB_ICONERROR);
    skinning::win32::unloadSkinKit();
    ExitProcess(static_cast<UINT>(-1));
  }
  char line[64];
  const int length = std::snprintf(line, sizeof line, "allocations=%d alive=%d\n", allocations, alive);
  const std::wstring path = folder + L"\\host-result.txt";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, line, length, &written, nullptr);
  CloseHandle(file);
  skinning::win32::unloadSkinKit();
  skinning::win32::unloadSkinKit();  // the clean-up may run twice: harmless
  return 0;
}
