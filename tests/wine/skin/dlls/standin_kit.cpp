// Test-only stand-in for the kit library until the real one is in the tree:
// accepts any skin and does nothing with it.
#include <windows.h>

extern "C" __declspec(dllexport) int __stdcall SkinKit_AttachMemory(const void*, int, const char*,
                                                                    int, int, int) {
  return 1;
}
