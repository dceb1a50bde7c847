// Allocation that cannot fail silently: when the system has no memory left
// the fatal error box names the number of bytes that were asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace app {

struct HeapFree {
  void operator()(std::uint8_t* p) const noexcept;
};
using HeapBytes = std::unique_ptr<std::uint8_t[], HeapFree>;

// A fresh block of `size` bytes from the process heap; on failure reports the
// fatal error (code 0, naming `size`) and does not return.
HeapBytes allocateBytes(std::size_t size) noexcept;

}  // namespace app
