// The kit file placed through the Win32 file API.
#include <windows.h>

#include <string>

#include "base/win32/unique_handle.h"
#include "carried_data.h"
#include "skinning/kit_file.h"
#include "skinning/win32/skin.h"

namespace skin {
namespace {

class Win32KitFileSystem final : public KitFileSystem {
 public:
  bool exists(const std::wstring& path) override {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  WriteOutcome writeNewFile(const std::wstring& path, ByteSpan bytes) override {
    // Hidden from the start: a write cut short by a killed process leaves at
    // most a hidden temporary file beside the program, never a visible one.
    base::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (!file) return WriteOutcome::notCreated;
    const std::uint8_t* next = bytes.data;
    DWORD left = bytes.size;
    while (left > 0) {
      DWORD written = 0;
      if (!::WriteFile(file.get(), next, left, &written, nullptr) || written == 0) {
        return WriteOutcome::failedAfterCreate;
      }
      next += written;
      left -= written;
    }
    if (!::FlushFileBuffers(file.get())) return WriteOutcome::failedAfterCreate;
    if (!::CloseHandle(file.release())) return WriteOutcome::failedAfterCreate;
    return WriteOutcome::written;
  }

  bool moveNoReplace(const std::wstring& from, const std::wstring& to) override {
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
  }

  void removeFile(const std::wstring& path) override { ::DeleteFileW(path.c_str()); }

  void makeHidden(const std::wstring& path) override {
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
  }
};

}  // namespace

void ensureSkinKitFile(const std::wstring& programDirectory) {
  Win32KitFileSystem files;
  const ByteBlockView image = skinKitImage();
  ensureKitFile(files, programDirectory, std::to_wstring(::GetCurrentProcessId()),
                {image.data, image.size});
}

}  // namespace skin
