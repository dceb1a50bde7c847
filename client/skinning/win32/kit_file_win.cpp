// The kit file placed through the Win32 file API.
#include <windows.h>

#include <string>
#include <vector>

#include "base/win32/unique_handle.h"
#include "carried_data.h"
#include "skinning/kit_file.h"
#include "skinning/win32/skin.h"

namespace skinning::win32 {
namespace {

WriteResult failed(WriteOutcome outcome) { return {outcome, ::GetLastError()}; }

class Win32KitFileSystem final : public KitFileSystem {
 public:
  bool exists(const std::wstring& path) override {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  WriteResult writeNewFile(const std::wstring& path, ByteSpan bytes) override {
    // Hidden from the start: a write cut short by a killed process leaves at
    // most a hidden temporary file beside the program, never a visible one.
    base::UniqueFile file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (!file) {
      const DWORD error = ::GetLastError();
      const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
      return {taken ? WriteOutcome::NameTaken : WriteOutcome::NotCreated, error};
    }
    const std::uint8_t* next = bytes.data;
    DWORD left = bytes.size;
    while (left > 0) {
      DWORD written = 0;
      if (!::WriteFile(file.get(), next, left, &written, nullptr)) return failed(WriteOutcome::FailedAfterCreate);
      if (written == 0) return {WriteOutcome::FailedAfterCreate, ERROR_WRITE_FAULT};
      next += written;
      left -= written;
    }
    if (!::FlushFileBuffers(file.get())) return failed(WriteOutcome::FailedAfterCreate);
    if (!::CloseHandle(file.release())) return failed(WriteOutcome::FailedAfterCreate);
    return {WriteOutcome::Written, 0};
  }

  std::uint32_t moveNoReplace(const std::wstring& from, const std::wstring& to) override {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return 0;
    return ::GetLastError();
  }

  void removeFile(const std::wstring& path) override { ::DeleteFileW(path.c_str()); }

  void makeHidden(const std::wstring& path) override { ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN); }

  std::vector<std::wstring> namesMatching(const std::wstring& directory, const wchar_t* wildcard) override {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = directory + L"\\" + wildcard;
    base::UniqueFind search(
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search) return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
    } while (::FindNextFileW(search.get(), &found));
    return names;
  }

  bool processRunning(std::uint32_t processId) override {
    base::UniqueKernelObject process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
    // Only "no such process" is proof: a process we may not open (another
    // user's, a protected one) counts as running.
    if (!process) return ::GetLastError() != ERROR_INVALID_PARAMETER;
    // A process that has ended but whose object is still held by someone.
    return ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
  }
};

// Differs between two starts even when the system gives them the same id.
std::uint32_t uniqueStart() {
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  return static_cast<std::uint32_t>(counter.QuadPart) ^ static_cast<std::uint32_t>(counter.QuadPart >> 32) ^
         static_cast<std::uint32_t>(::GetTickCount64());
}

}  // namespace

std::uint32_t ensureSkinKitFile(const std::wstring& programDirectory) {
  Win32KitFileSystem files;
  const ByteBlockView image = skinKitImage();
  return ensureKitFile(files, programDirectory, ::GetCurrentProcessId(), uniqueStart(), {image.data, image.size});
}

}  // namespace skinning::win32
