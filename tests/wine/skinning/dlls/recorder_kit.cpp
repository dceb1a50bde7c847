// A kit library that records what it was handed: received-call.txt holds the
// count, the password bytes in hex, hue, saturation, value, whether the
// pointer was null and the block header in front of the bytes;
// received-skin.bin holds the bytes themselves. kit-events.txt gets a line
// for each attach, detach and unload, in the order they came; a detach
// notes whether the program's main window still exists.
#include <windows.h>

#include <cstdio>
#include <string>

#include "marker_file.h"

extern "C" __declspec(dllexport) int __stdcall SkinKit_AttachMemory(const unsigned char* skin,
                                                                    int count,
                                                                    const char* password,
                                                                    int hue, int saturation,
                                                                    int value) {
  std::string passwordHex;
  for (const char* p = password; p && *p; ++p) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(*p));
    passwordHex += hex;
  }
  unsigned header[2] = {0, 0};
  if (skin) CopyMemory(header, skin - 8, sizeof header);
  char line[256];
  const int length = std::snprintf(
      line, sizeof line, "count=%d password=%s passwordNull=%d hue=%d sat=%d val=%d null=%d header=%u,%u\n",
      count, passwordHex.c_str(), password == nullptr, hue, saturation, value, skin == nullptr,
      header[0], header[1]);
  writeMarker(besideModule(thisModule(), L"received-call.txt"), line, static_cast<DWORD>(length));
  writeMarker(besideModule(thisModule(), L"received-skin.bin"), skin,
              skin && count > 0 ? static_cast<DWORD>(count) : 0);
  appendMarker(besideModule(thisModule(), L"kit-events.txt"), "attach\n");
  return 12345;
}

namespace {

BOOL CALLBACK findMainWindow(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpW(name, L"PinefortMainWindow") == 0) *reinterpret_cast<bool*>(found) = true;
  return TRUE;
}

void recordEvent(const char* name) {
  bool mainWindow = false;
  EnumThreadWindows(GetCurrentThreadId(), findMainWindow, reinterpret_cast<LPARAM>(&mainWindow));
  char line[64];
  std::snprintf(line, sizeof line, "%s main=%d\n", name, mainWindow ? 1 : 0);
  appendMarker(besideModule(thisModule(), L"kit-events.txt"), line);
}

}  // namespace

extern "C" __declspec(dllexport) int __stdcall SkinKit_Detach() {
  recordEvent("detach");
  return 0;
}

// A test library may record from here; the real kit does no such work.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH)
    appendMarker(besideModule(thisModule(), L"kit-events.txt"), reserved ? "exit\n" : "unload\n");
  return TRUE;
}
