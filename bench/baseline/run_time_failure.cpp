// The baseline links the shipped binaries' replacements for the run time's
// throwing helpers and, like each of them, has its own operator new on the
// process heap, so that it is built as they are (the run time's own
// allocation functions would link its exception support); a request it
// cannot meet simply ends it.
#include <windows.h>

#include <cstdlib>
#include <new>

#include "base/win32/run_time_failures.h"

namespace base {

void onImpossibleRequest(std::size_t) noexcept { std::abort(); }

}  // namespace base

namespace {

void* allocate(std::size_t size) noexcept { return ::HeapAlloc(::GetProcessHeap(), 0, size ? size : 1); }

void* allocateOrEnd(std::size_t size) noexcept {
  void* p = allocate(size);
  if (!p) std::abort();
  return p;
}

void release(void* p) noexcept {
  if (p) ::HeapFree(::GetProcessHeap(), 0, p);
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrEnd(size); }
void* operator new[](std::size_t size) { return allocateOrEnd(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
