// The library's entry points and its load/unload hook. No exception leaves
// an entry point: any failure becomes a return code.
#include <windows.h>

#include <new>

#include "skinkit/skin_reader.h"
#include "runtime.h"

using skinkit::win::KitError;
using skinkit::win::runtime;

extern "C" {

// Applies the skin in [skinBytes, skinBytes + byteCount) to every window of
// the calling thread, present and future. Null with count 0 detaches.
int __stdcall SkinKit_AttachMemory(const void* skinBytes, int byteCount, const char* password,
                                                         int hue, int saturation, int value) {
  try {
    return runtime().attach(skinBytes, byteCount, password, {hue, saturation, value});
  } catch (const std::bad_alloc&) {
    return static_cast<int>(skinkit::ReadError::OutOfMemory);
  } catch (...) {
    return static_cast<int>(KitError::Internal);
  }
}

// Re-colours the skin in force from its original colours and repaints.
int __stdcall SkinKit_AdjustHsv(int hue, int saturation, int value) {
  try {
    return runtime().adjust({hue, saturation, value});
  } catch (const std::bad_alloc&) {
    return static_cast<int>(skinkit::ReadError::OutOfMemory);
  } catch (...) {
    return static_cast<int>(KitError::Internal);
  }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
  // Unloaded by FreeLibrary (not process exit): no subclass or hook may
  // outlive the code it points to.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    try {
      runtime().detach();
    } catch (...) {
    }
  }
  return TRUE;
}

}  // extern "C"
