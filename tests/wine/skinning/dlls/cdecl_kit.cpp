// A kit library built with the wrong calling convention: the entry leaves its
// six arguments on the stack.
#include <windows.h>

extern "C" __declspec(dllexport) int __cdecl SkinKit_AttachMemory(const void*, int, const char*,
                                                                  int, int, int) {
  return 1;
}
