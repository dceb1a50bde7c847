#include "support/program_folder.h"

#include <gtest/gtest.h>

#include "support/program_under_test.h"

namespace harness {

Bytes readBytes(const std::wstring& path) {
  Bytes bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot read " << std::string(path.begin(), path.end());
    return bytes;
  }
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

void writeBytes(const std::wstring& path, const Bytes& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

bool isRunningUnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::map<std::wstring, long long> listing(const std::wstring& folder) {
  std::map<std::wstring, long long> entries;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    entries[name] = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                        ? -1
                        : (static_cast<long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

ProgramFolder::ProgramFolder() : path_(makeFreshFolder()), owned_(true) {}

ProgramFolder::ProgramFolder(std::wstring existing) : path_(std::move(existing)), owned_(false) {}

ProgramFolder::~ProgramFolder() {
  if (owned_) {
    removeTree(path_);
  } else {
    for (const auto& entry : listing(path_)) removeTree(*this / entry.first.c_str());
  }
}

std::wstring ProgramFolder::put(const std::wstring& source, const wchar_t* name) const {
  const std::wstring target = *this / name;
  EXPECT_TRUE(CopyFileW(source.c_str(), target.c_str(), FALSE))
      << "copy into the program folder failed: " << GetLastError();
  return target;
}

}  // namespace harness
