#include "skinning/kit_file.h"

#include "skinning/concat_texts.h"

namespace skin {

const wchar_t kSkinKitFileSuffix[] = L"\\SkinKit.dll";

void ensureKitFile(KitFileSystem& files, const std::wstring& directory,
                   const std::wstring& uniqueTag, ByteSpan image) {
  // Each step composes its own path: nothing is shared between the steps.
  if (files.exists(concatTexts({directory.c_str(), kSkinKitFileSuffix}))) return;

  const std::wstring temporary =
      concatTexts({directory.c_str(), kSkinKitFileSuffix, L".", uniqueTag.c_str(), L".tmp"});
  switch (files.writeNewFile(temporary, image)) {
    case WriteOutcome::notCreated:
      return;  // the name may belong to someone else: leave it alone
    case WriteOutcome::failedAfterCreate:
      files.removeFile(temporary);
      return;
    case WriteOutcome::written:
      break;
  }
  // A library that appeared meanwhile wins; ours is dropped.
  if (!files.moveNoReplace(temporary, concatTexts({directory.c_str(), kSkinKitFileSuffix}))) {
    files.removeFile(temporary);
    return;
  }
  files.makeHidden(concatTexts({directory.c_str(), kSkinKitFileSuffix}));
}

}  // namespace skin
