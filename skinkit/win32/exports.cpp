// The library's entry points and its load/unload hook. The kit is built
// without exceptions: every failure comes back as a return code.
#include <windows.h>

#include "runtime.h"

using skinkit::win32::runtime;

extern "C" {

// Applies the skin in [skinBytes, skinBytes + byteCount) to every window of
// the calling thread, present and future. Null with count 0 detaches.
int __stdcall SkinKit_AttachMemory(const void* skinBytes, int byteCount, const char* password, int hue, int saturation,
                                   int value) {
  return runtime().attach(skinBytes, byteCount, password, {hue, saturation, value});
}

// Re-colours the skin in force from its original colours and repaints.
int __stdcall SkinKit_AdjustHsv(int hue, int saturation, int value) {
  return runtime().adjust({hue, saturation, value});
}

// Ends the kit's work on every window of the thread that attached the skin:
// each gets its own look back, the hook goes. The host calls this before it
// unloads the library; until then a skin in force keeps the library loaded.
int __stdcall SkinKit_Detach() { return runtime().attach(nullptr, 0, nullptr, {0, 0, 0}); }

// Runs under the loader lock, where window and GDI calls are not allowed:
// windows are restored by SkinKit_Detach, before the library is freed.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
  if (reason == DLL_PROCESS_DETACH) runtime().releaseMemory();
  return TRUE;
}

}  // extern "C"
