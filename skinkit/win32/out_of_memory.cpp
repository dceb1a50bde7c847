// The library's global operator new. The kit is built without exceptions, so
// a request that the heap refuses cannot come back to an entry point as a
// result from inside a container; like the program that carries it, the kit
// then ends the process with a box naming the size. The nothrow forms return
// null for the callers that check.
#include <windows.h>

#include <new>

#include "base/win32/run_time_failures.h"

namespace {

[[noreturn]] void outOfMemory(std::size_t bytesRequested) noexcept {
  // Built on the stack: the heap has just said no.
  wchar_t text[80];
  // "内存不足：SkinKit.dll 无法分配 n 字节。"
  ::wsprintfW(text, L"\u5185\u5b58\u4e0d\u8db3\uff1aSkinKit.dll \u65e0\u6cd5\u5206\u914d %lu \u5b57\u8282\u3002",
              static_cast<unsigned long>(bytesRequested));
  ::MessageBoxW(nullptr, text, L"SkinKit.dll", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  ::ExitProcess(static_cast<UINT>(-1));
}

void* allocate(std::size_t size) noexcept { return ::HeapAlloc(::GetProcessHeap(), 0, size ? size : 1); }

void* allocateOrEnd(std::size_t size) noexcept {
  void* p = allocate(size);
  if (!p) outOfMemory(size);
  return p;
}

void release(void* p) noexcept {
  if (p) ::HeapFree(::GetProcessHeap(), 0, p);
}

}  // namespace

void base::onImpossibleRequest(std::size_t bytesRequested) noexcept { outOfMemory(bytesRequested); }

void* operator new(std::size_t size) { return allocateOrEnd(size); }
void* operator new[](std::size_t size) { return allocateOrEnd(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
