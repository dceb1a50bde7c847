// Loading a library from the system folder only: never from the program's
// folder, the current folder or PATH, where a planted file of the same name
// could be found first.
#pragma once

#include <windows.h>

#include <cwchar>

namespace base {

// LOAD_LIBRARY_SEARCH_SYSTEM32 where the system knows the flag; elsewhere the
// full path in the system folder. Null when the library cannot be loaded.
inline HMODULE loadSystemLibrary(const wchar_t* fileName) noexcept {
  if (HMODULE library = ::LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return library;
  if (::GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;  // the flag is known: not there
  wchar_t path[MAX_PATH];
  const UINT folderLength = ::GetSystemDirectoryW(path, MAX_PATH);
  const std::size_t nameLength = std::wcslen(fileName);
  if (folderLength == 0 || folderLength + 1 + nameLength >= MAX_PATH) return nullptr;
  path[folderLength] = L'\\';
  std::wmemcpy(path + folderLength + 1, fileName, nameLength + 1);
  return ::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace base
