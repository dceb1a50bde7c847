// Putting the carried kit library next to the program when no entry of that
// name is there. The file system is reached through a small interface so that
// the decisions can be checked without a real disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skinning {

struct ByteSpan {
  const std::uint8_t* data;
  std::uint32_t size;
};

enum class WriteOutcome {
  NotCreated,         // the file could not be created: nothing of ours exists
  NameTaken,          // an entry of that name is already there
  FailedAfterCreate,  // created, but writing, flushing or closing failed
  Written,            // complete, flushed to disk and closed
};

struct WriteResult {
  WriteOutcome outcome = WriteOutcome::NotCreated;
  std::uint32_t systemError = 0;  // the system's code for what failed; 0 when written
};

class KitFileSystem {
 public:
  virtual ~KitFileSystem() = default;
  // True when a directory entry of that name exists (a directory counts).
  virtual bool exists(const std::wstring& path) = 0;
  // Creates a new file (never opens an existing one), shared with nobody, and
  // writes all of `bytes` to it.
  virtual WriteResult writeNewFile(const std::wstring& path, ByteSpan bytes) = 0;
  // Renames `from` to `to`; fails when `to` exists, never replaces it.
  // 0 when moved, else the system's code for the failure.
  virtual std::uint32_t moveNoReplace(const std::wstring& from, const std::wstring& to) = 0;
  virtual void removeFile(const std::wstring& path) = 0;
  virtual void makeHidden(const std::wstring& path) = 0;  // attributes become exactly "hidden"
  // Names (not paths) of the entries in `directory` that match `wildcard`.
  virtual std::vector<std::wstring> namesMatching(const std::wstring& directory, const wchar_t* wildcard) = 0;
  // False only when the system says for sure that no such process is running.
  virtual bool processRunning(std::uint32_t processId) = 0;
};

extern const wchar_t kSkinKitFileSuffix[];  // L"\\SkinKit.dll"

// How many fresh temporary names a write tries before it gives up.
constexpr int kTemporaryNameAttempts = 8;

// Leaves `directory`\SkinKit.dll alone when any entry of that name exists.
// Otherwise first removes the temporary files that earlier writers left
// there and that no running process can still be writing (see
// removeStaleTemporaries), then writes `image` under a temporary name of its
// own (process id `writerProcessId`, hex part from `unique`, a fresh name
// whenever one is taken), moves it into place only if the name is still
// free, and marks it hidden. A failed attempt leaves no temporary file and no
// partial library behind.
// Returns 0 when the library was there or is in place now, else the system's
// code for the write or move that failed.
std::uint32_t ensureKitFile(KitFileSystem& files, const std::wstring& directory, std::uint32_t writerProcessId,
                            std::uint32_t unique, ByteSpan image);

// Removes the entries of `directory` that are named exactly as a temporary
// kit file and whose writer is not running. A name with `ownProcessId` is
// stale too: this process has not written one yet, so it was left by an
// earlier process that had the same id. Every other entry stays.
void removeStaleTemporaries(KitFileSystem& files, const std::wstring& directory, std::uint32_t ownProcessId);

}  // namespace skinning
