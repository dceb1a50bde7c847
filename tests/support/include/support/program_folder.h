// A temporary program folder for one start, with the file helpers the cases
// need. Removed with everything in it (whatever its attributes) at the end.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/program_under_test.h"

namespace harness {

using Bytes = std::vector<std::uint8_t>;

Bytes readBytes(const std::wstring& path);
void writeBytes(const std::wstring& path, const Bytes& bytes);
bool isRunningUnderWine();

// Name -> size (-1 for a directory) of every entry directly in `folder`.
std::map<std::wstring, long long> listing(const std::wstring& folder);

class ProgramFolder {
 public:
  // A fresh folder in the temporary folder, or `existing` if given (not
  // created, and only emptied of what the test put there).
  ProgramFolder();
  explicit ProgramFolder(std::wstring existing);
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::wstring& path() const { return path_; }
  std::wstring operator/(const wchar_t* name) const { return path_ + L"\\" + name; }
  std::wstring kitPath() const { return *this / L"SkinKit.dll"; }
  // Copies `source` in under `name`.
  std::wstring put(const std::wstring& source, const wchar_t* name) const;

 private:
  std::wstring path_;
  bool owned_;
};

}  // namespace harness
