// The executable's global operator new: the process heap, and the fatal box
// naming the size when the heap has nothing left. The nothrow forms return
// null so that their callers can report the failure themselves.
#include "out_of_memory.h"

#include <windows.h>

#include <new>

#include "base/win32/run_time_failures.h"
#include "shell/fatal_text.h"
#include "shell/program.h"
#include "fatal_box.h"

namespace shell::win32 {
namespace {

Program* g_failingProgram = nullptr;

// Test builds (PINEFORT_FAIL_ALLOCATION_FROM_ENVIRONMENT) make one request
// fail on purpose, so that the out-of-memory paths run for real: the
// environment variable PINEFORT_FAIL_ALLOCATION_AT=n fails the n-th request
// (unset or 0: nothing fails), counting only requests of at least
// PINEFORT_FAIL_ALLOCATION_MIN_SIZE bytes when that is set. The release build
// has no switch.
#ifdef PINEFORT_FAIL_ALLOCATION_FROM_ENVIRONMENT
// A decimal environment variable, read without the heap; 0 when unset.
unsigned environmentNumber(const wchar_t* name) noexcept {
  wchar_t text[16];
  const DWORD length = ::GetEnvironmentVariableW(name, text, 16);
  unsigned number = 0;
  for (DWORD i = 0; length < 16 && i < length && text[i] >= L'0' && text[i] <= L'9'; ++i)
    number = number * 10 + static_cast<unsigned>(text[i] - L'0');
  return number;
}

bool allocationShouldFail(std::size_t size) noexcept {
  // Read once, at the first request.
  static const unsigned failingRequest = environmentNumber(L"PINEFORT_FAIL_ALLOCATION_AT");
  static const unsigned smallestCounted = environmentNumber(L"PINEFORT_FAIL_ALLOCATION_MIN_SIZE");
  static unsigned calls = 0;
  return size >= smallestCounted && ++calls == failingRequest;
}
#else
bool allocationShouldFail(std::size_t) noexcept { return false; }
#endif

void* allocate(std::size_t size) noexcept {
  if (allocationShouldFail(size)) return nullptr;
  return ::HeapAlloc(::GetProcessHeap(), 0, size ? size : 1);
}

// The whole box text (code 0, so no code in it) is built on the stack: the
// heap has just said no.
struct OutOfMemoryText {
  explicit OutOfMemoryText(std::size_t bytesRequested) noexcept {
    // "内存不足：无法分配 n 字节。"
    ::wsprintfW(text, L"%s%s\u5185\u5b58\u4e0d\u8db3\uff1a\u65e0\u6cd5\u5206\u914d %lu \u5b57\u8282\u3002",
                kFatalOpening, kFatalMessageSeparator, static_cast<unsigned long>(bytesRequested));
  }
  wchar_t text[96];
};

[[noreturn]] void reportFailedRequest(std::size_t bytesRequested) noexcept {
  if (g_failingProgram) reportOutOfMemory(*g_failingProgram, bytesRequested);
  const OutOfMemoryText box(bytesRequested);
  showFatalBox(box.text);
  ::ExitProcess(static_cast<UINT>(-1));
}

void* allocateOrReport(std::size_t size) noexcept {
  void* p = allocate(size);
  if (!p) reportFailedRequest(size);
  return p;
}

}  // namespace

void reportOutOfMemory(Program& program, std::size_t bytesRequested) noexcept {
  const OutOfMemoryText box(bytesRequested);
  program.failWithText(box.text);
}

void endOnFailedAllocation(Program* program) noexcept { g_failingProgram = program; }

}  // namespace shell::win32

void base::onImpossibleRequest(std::size_t bytesRequested) noexcept {
  shell::win32::reportFailedRequest(bytesRequested);
}

void* operator new(std::size_t size) { return shell::win32::allocateOrReport(size); }
void* operator new[](std::size_t size) { return shell::win32::allocateOrReport(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return shell::win32::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return shell::win32::allocate(size); }
void operator delete(void* p) noexcept {
  if (p) ::HeapFree(::GetProcessHeap(), 0, p);
}
void operator delete[](void* p) noexcept {
  if (p) ::HeapFree(::GetProcessHeap(), 0, p);
}
void operator delete(void* p, std::size_t) noexcept {
  if (p) ::HeapFree(::GetProcessHeap(), 0, p);
}
void operator delete[](void* p, std::size_t) noexcept {
  if (p) ::HeapFree(::GetProcessHeap(), 0, p);
}
