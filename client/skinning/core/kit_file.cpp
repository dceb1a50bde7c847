#include "skinning/kit_file.h"

#include "skinning/concat_texts.h"
#include "skinning/temporary_kit_name.h"

namespace skinning {
namespace {

std::wstring entryPath(const std::wstring& directory, const std::wstring& name) {
  return concatTexts({directory.c_str(), L"\\", name.c_str()});
}

// Spreads the attempts over the whole hex range: a name left by a process
// with the same id and the same start value is not hit again one step on.
std::uint32_t uniqueForAttempt(std::uint32_t unique, int attempt) {
  return unique + static_cast<std::uint32_t>(attempt) * 0x9E3779B9u;
}

}  // namespace

const wchar_t kSkinKitFileSuffix[] = L"\\SkinKit.dll";

void removeStaleTemporaries(KitFileSystem& files, const std::wstring& directory, std::uint32_t ownProcessId) {
  for (const std::wstring& name : files.namesMatching(directory, kTemporaryKitWildcard)) {
    std::uint32_t writer = 0;
    if (!parseTemporaryKitName(name, writer)) continue;
    if (writer != ownProcessId && files.processRunning(writer)) continue;
    files.removeFile(entryPath(directory, name));
  }
}

std::uint32_t ensureKitFile(KitFileSystem& files, const std::wstring& directory, std::uint32_t writerProcessId,
                            std::uint32_t unique, ByteSpan image) {
  // Each step composes its own path: nothing is shared between the steps.
  if (files.exists(concatTexts({directory.c_str(), kSkinKitFileSuffix}))) return 0;
  removeStaleTemporaries(files, directory, writerProcessId);

  std::wstring temporary;
  WriteResult write;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = entryPath(directory, temporaryKitName(writerProcessId, uniqueForAttempt(unique, attempt)));
    write = files.writeNewFile(temporary, image);
    if (write.outcome != WriteOutcome::NameTaken) break;
  }
  switch (write.outcome) {
    case WriteOutcome::NotCreated:
    case WriteOutcome::NameTaken: return write.systemError;  // the name belongs to someone else: leave it alone
    case WriteOutcome::FailedAfterCreate: files.removeFile(temporary); return write.systemError;
    case WriteOutcome::Written: break;
  }
  if (const std::uint32_t moveError =
          files.moveNoReplace(temporary, concatTexts({directory.c_str(), kSkinKitFileSuffix}))) {
    files.removeFile(temporary);
    // A library that appeared meanwhile wins; ours is dropped.
    return files.exists(concatTexts({directory.c_str(), kSkinKitFileSuffix})) ? 0 : moveError;
  }
  files.makeHidden(concatTexts({directory.c_str(), kSkinKitFileSuffix}));
  return 0;
}

}  // namespace skinning
