// An unsigned number's decimal digits as wide text. Written out here rather
// than through std::to_wstring, which on Windows formats through the C
// library's wide printf and would link its whole engine for this alone.
#pragma once

#include <cstdint>
#include <string>

namespace base {

inline std::wstring decimalText(std::uint32_t value) {
  wchar_t digits[10];  // 4294967295 has ten
  std::size_t start = sizeof(digits) / sizeof(digits[0]);
  do {
    digits[--start] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value != 0);
  return std::wstring(digits + start, digits + sizeof(digits) / sizeof(digits[0]));
}

}  // namespace base
