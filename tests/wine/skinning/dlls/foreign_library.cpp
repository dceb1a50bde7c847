// A library that is not the kit: it has no SkinKit_AttachMemory. It notes
// being loaded and unloaded (attached.txt, detached.txt beside itself), so a
// test can tell that it was let go before the error box came up.
#include <windows.h>

#include "marker_file.h"

extern "C" __declspec(dllexport) int __stdcall Foreign_Entry(int x) { return x; }

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID processEnding) {
  if (reason == DLL_PROCESS_ATTACH) {
    writeMarker(besideModule(module, L"attached.txt"), "1", 1);
  } else if (reason == DLL_PROCESS_DETACH && processEnding == nullptr) {
    writeMarker(besideModule(module, L"detached.txt"), "1", 1);  // FreeLibrary, not exit
  }
  return TRUE;
}
