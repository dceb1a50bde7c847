#include "app/memory.h"

#include <windows.h>

#include "app/fatal_error.h"

namespace app {
namespace {

// Test builds define PINEFORT_FAIL_ALLOCATION_AT=n to make the n-th request
// fail, so that the out-of-memory path can be exercised for real.
bool allocationShouldFail() noexcept {
#ifdef PINEFORT_FAIL_ALLOCATION_AT
  static unsigned calls = 0;
  return ++calls == PINEFORT_FAIL_ALLOCATION_AT;
#else
  return false;
#endif
}

}  // namespace

void HeapFree::operator()(std::uint8_t* p) const noexcept { ::HeapFree(::GetProcessHeap(), 0, p); }

HeapBytes allocateBytes(std::size_t size) noexcept {
  void* p = allocationShouldFail() ? nullptr : ::HeapAlloc(::GetProcessHeap(), 0, size ? size : 1);
  if (!p)
    reportFatalError(0, L"\u5185\u5b58\u4e0d\u8db3\uff1a\u65e0\u6cd5\u5206\u914d " + std::to_wstring(size) +  // 内存不足：无法分配
                            L" \u5b57\u8282\u3002");                                                       // 字节。
  return HeapBytes(static_cast<std::uint8_t*>(p));
}

}  // namespace app
