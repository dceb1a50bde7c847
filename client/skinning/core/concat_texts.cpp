/*
 * Joins texts in two passes, measuring first so that the appends need no further allocation.
 */
#include "skinning/concat_texts.h"

#include <cwchar>

namespace skinning {

std::wstring concatTexts(std::initializer_list<const wchar_t*> parts) {
  std::size_t length = 0;
  for (const wchar_t* part : parts) {
    // wcslen must not be given null.
    if (part) length += std::wcslen(part);
  }
  std::wstring joined;
  joined.reserve(length);
  for (const wchar_t* part : parts) {
    if (part) joined += part;
  }
  return joined;
}

}  // namespace skinning
