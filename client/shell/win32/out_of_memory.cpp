// The executable's global operator new: the process heap, and the fatal box
// naming the size when the heap has nothing left. The nothrow forms return
// null so that their callers can report the failure themselves.
#include "out_of_memory.h"

#include <windows.h>

#include <new>

#include "base/win32/run_time_failures.h"
#include "shell/fatal_text.h"
#include "fatal_error.h"

namespace app {
namespace {

// Test builds make one request fail on purpose, so that the out-of-memory
// paths run for real: PINEFORT_FAIL_ALLOCATION_AT=n fails the n-th request
// of at least PINEFORT_FAIL_ALLOCATION_MIN_SIZE bytes, and
// PINEFORT_FAIL_ALLOCATION_FROM_ENVIRONMENT takes n from the environment
// variable PINEFORT_FAIL_ALLOCATION_AT (unset or 0: nothing fails). The
// release build defines neither and has no switch.
#if defined(PINEFORT_FAIL_ALLOCATION_AT) || defined(PINEFORT_FAIL_ALLOCATION_FROM_ENVIRONMENT)
#ifndef PINEFORT_FAIL_ALLOCATION_MIN_SIZE
#define PINEFORT_FAIL_ALLOCATION_MIN_SIZE 0
#endif

unsigned failingRequest() noexcept {
#ifdef PINEFORT_FAIL_ALLOCATION_AT
  return PINEFORT_FAIL_ALLOCATION_AT;
#else
  // Read without the heap, once, at the first request.
  static bool read = false;
  static unsigned number = 0;
  if (!read) {
    read = true;
    wchar_t text[16];
    const DWORD length = ::GetEnvironmentVariableW(L"PINEFORT_FAIL_ALLOCATION_AT", text, 16);
    for (DWORD i = 0; length < 16 && i < length && text[i] >= L'0' && text[i] <= L'9'; ++i)
      number = number * 10 + static_cast<unsigned>(text[i] - L'0');
  }
  return number;
#endif
}

bool allocationShouldFail(std::size_t size) noexcept {
  static unsigned calls = 0;
  const std::size_t smallestCounted = PINEFORT_FAIL_ALLOCATION_MIN_SIZE;
  return size + 1 > smallestCounted && ++calls == failingRequest();
}
#else
bool allocationShouldFail(std::size_t) noexcept { return false; }
#endif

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
  // The whole box text (code 0, so no code in it) is built on the stack: the
  // heap has just said no.
  wchar_t text[96];
  ::wsprintfW(text, L"%s%s\u5185\u5b58\u4e0d\u8db3\uff1a\u65e0\u6cd5\u5206\u914d %lu \u5b57\u8282\u3002",  // 内存不足：无法分配 n 字节。
              kFatalOpening, kFatalMessageSeparator, static_cast<unsigned long>(bytesRequested));
  showFatalBoxAndEnd(text);
}

}  // namespace app

void base::onImpossibleRequest(std::size_t bytesRequested) noexcept { app::reportOutOfMemory(bytesRequested); }

void* operator new(std::size_t size) { return app::allocateOrReport(size); }
void* operator new[](std::size_t size) { return app::allocateOrReport(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return app::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return app::allocate(size); }
void operator delete(void* p) noexcept { if (p) ::HeapFree(::GetProcessHeap(), 0, p); }
void operator delete[](void* p) noexcept { if (p) ::HeapFree(::GetProcessHeap(), 0, p); }
void operator delete(void* p, std::size_t) noexcept { if (p) ::HeapFree(::GetProcessHeap(), 0, p); }
void operator delete[](void* p, std::size_t) noexcept { if (p) ::HeapFree(::GetProcessHeap(), 0, p); }
