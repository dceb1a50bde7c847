// Putting the carried kit library next to the program when no entry of that
// name is there. The file system is reached through a small interface so that
// the decisions can be checked without a real disk.
#pragma once

#include <cstdint>
#include <string>

namespace skin {

struct ByteSpan {
  const std::uint8_t* data;
  std::uint32_t size;
};

enum class WriteOutcome {
  notCreated,         // the file could not be created: nothing of ours exists
  failedAfterCreate,  // created, but writing, flushing or closing failed
  written,            // complete, flushed to disk and closed
};

class KitFileSystem {
 public:
  virtual ~KitFileSystem() = default;
  // True when a directory entry of that name exists (a directory counts).
  virtual bool exists(const std::wstring& path) = 0;
  // Creates a new file (never opens an existing one), shared with nobody, and
  // writes all of `bytes` to it.
  virtual WriteOutcome writeNewFile(const std::wstring& path, ByteSpan bytes) = 0;
  // Renames `from` to `to`; fails when `to` exists, never replaces it.
  virtual bool moveNoReplace(const std::wstring& from, const std::wstring& to) = 0;
  virtual void removeFile(const std::wstring& path) = 0;
  virtual void makeHidden(const std::wstring& path) = 0;  // attributes become exactly "hidden"
};

extern const wchar_t kSkinKitFileSuffix[];  // L"\\SkinKit.dll"

// Leaves `directory`\SkinKit.dll alone when any entry of that name exists.
// Otherwise writes `image` to a temporary file in the same folder (named with
// `uniqueTag`, e.g. the process id), moves it into place only if the name is
// still free, and marks it hidden. A failed attempt leaves no temporary file
// and no partial library behind. Nothing is reported either way.
void ensureKitFile(KitFileSystem& files, const std::wstring& directory,
                   const std::wstring& uniqueTag, ByteSpan image);

}  // namespace skin
