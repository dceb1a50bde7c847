// The executable's global operator new: the process heap, and the fatal box
// naming the size when the heap has nothing left. The nothrow forms return
// null so that their callers can report the failure themselves.
#include "out_of_memory.h"

#include <windows.h>

#include <new>
#include <string>

#include "fatal_error.h"

namespace app {
namespace {

// Test builds define PINEFORT_FAIL_ALLOCATION_AT=n to make the n-th request
// of at least PINEFORT_FAIL_ALLOCATION_MIN_SIZE bytes fail, so that the
// out-of-memory paths can be exercised for real.
bool allocationShouldFail(std::size_t size) noexcept {
#ifdef PINEFORT_FAIL_ALLOCATION_AT
#ifndef PINEFORT_FAIL_ALLOCATION_MIN_SIZE
#define PINEFORT_FAIL_ALLOCATION_MIN_SIZE 0
#endif
  static unsigned calls = 0;
  return size >= PINEFORT_FAIL_ALLOCATION_MIN_SIZE && ++calls == PINEFORT_FAIL_ALLOCATION_AT;
#else
  (void)size;
  return false;
#endif
}

void* allocate(std::size_t size) noexcept {
  if (allocationShouldFail(size)) return nullptr;
  return ::HeapAlloc(::GetProcessHeap(), 0, size ? size : 1);
}

void* allocateOrReport(std::size_t size) noexcept {
  void* p = allocate(size);
  if (!p) reportOutOfMemory(size);
  return p;
}

}  // namespace

void reportOutOfMemory(std::size_t bytesRequested) noexcept {
  // The text is built on the stack: the heap has just said no.
  wchar_t text[64];
  ::wsprintfW(text, L"\u5185\u5b58\u4e0d\u8db3\uff1a\u65e0\u6cd5\u5206\u914d %lu \u5b57\u8282\u3002",  // 内存不足：无法分配 n 字节。
              static_cast<unsigned long>(bytesRequested));
  reportFatalError(0, text);
}

}  // namespace app

void* operator new(std::size_t size) { return app::allocateOrReport(size); }
void* operator new[](std::size_t size) { return app::allocateOrReport(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return app::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return app::allocate(size); }
void operator delete(void* p) noexcept { if (p) ::HeapFree(::GetProcessHeap(), 0, p); }
void operator delete[](void* p) noexcept { if (p) ::HeapFree(::GetProcessHeap(), 0, p); }
void operator delete(void* p, std::size_t) noexcept { if (p) ::HeapFree(::GetProcessHeap(), 0, p); }
void operator delete[](void* p, std::size_t) noexcept { if (p) ::HeapFree(::GetProcessHeap(), 0, p); }
