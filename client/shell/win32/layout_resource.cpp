#include "layout_resource.h"

#include <windows.h>

namespace shell::win32 {

LayoutError loadEmbeddedLayout(WindowLayout& out) noexcept {
  HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(kLayoutResourceId), MAKEINTRESOURCEW(10) /*RT_RCDATA*/);
  HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  if (!data) return LayoutError::Truncated;
  return readLayout(data, ::SizeofResource(nullptr, found), out);
}

}  // namespace shell::win32
