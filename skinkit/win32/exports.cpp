// The library's entry points and its load/unload hook. The kit is built
// without exceptions: every failure comes back as a return code.
#include <windows.h>

#include "runtime.h"

using skinkit::win::runtime;

extern "C" {

// Applies the skin in [skinBytes, skinBytes + byteCount) to every window of
// the calling thread, present and future. Null with count 0 detaches.
int __stdcall SkinKit_AttachMemory(const void* skinBytes, int byteCount, const char* password,
                                                         int hue, int saturation, int value) {
  return runtime().attach(skinBytes, byteCount, password, {hue, saturation, value});
}

// Re-colours the skin in force from its original colours and repaints.
int __stdcall SkinKit_AdjustHsv(int hue, int saturation, int value) {
  return runtime().adjust({hue, saturation, value});
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
  // Unloaded by FreeLibrary (not process exit): no subclass or hook may
  // outlive the code it points to.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) runtime().detach();
  return TRUE;
}

}  // extern "C"
