#include "kit_binding.h"

#include <windows.h>

#include <string>
#include <utility>

#include "base/win32/system_library.h"
#include "base/win32/unique_handle.h"
#include "skinning/concat_texts.h"
#include "skinning/kit_failure_text.h"
#include "skinning/kit_file.h"
#include "system_error_text.h"

namespace skinning::win32 {
namespace {

base::UniqueModule kitLibrary;
const void* attachMemory = nullptr;
// The kit's own end of its work on the program's windows; a library without
// it (not the carried kit) is unloaded as it is.
using DetachEntry = int(__stdcall*)();
DetachEntry detachEntry = nullptr;

// A broken file of the right name must give a failed load, not a system box.
class QuietLoadErrors {
 public:
  QuietLoadErrors() noexcept { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_); }
  ~QuietLoadErrors() { ::SetThreadErrorMode(previous_, nullptr); }
  QuietLoadErrors(const QuietLoadErrors&) = delete;
  QuietLoadErrors& operator=(const QuietLoadErrors&) = delete;

 private:
  DWORD previous_ = 0;
};

HMODULE loadByPath(const std::wstring& path) {
  return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// The program's own folder first. The fallback looks in the system folder
// only: the current folder and PATH are never searched for the kit.
// `ownFolderError` gets the reason the program folder's copy failed to load:
// that is the copy the user can do something about.
HMODULE loadKitLibrary(const std::wstring& programDirectory, DWORD& ownFolderError) {
  QuietLoadErrors quiet;
  if (HMODULE own = loadByPath(concatTexts({programDirectory.c_str(), kSkinKitFileSuffix}))) {
    return own;
  }
  ownFolderError = ::GetLastError();
  return base::loadSystemLibrary(L"SkinKit.dll");
}

}  // namespace

const void* skinKitAttachMemory(const std::wstring& programDirectory, std::uint32_t writeError, SkinFailure& failure) {
  if (attachMemory) return attachMemory;
  DWORD loadError = 0;
  base::UniqueModule library(loadKitLibrary(programDirectory, loadError));
  const void* entry =
      library ? reinterpret_cast<const void*>(::GetProcAddress(library.get(), "SkinKit_AttachMemory")) : nullptr;
  if (!entry) {
    if (library) loadError = ::GetLastError();  // the entry is what is missing
    library.reset();
    failure.kind = SkinFailure::Kind::KitNotFound;
    failure.message = kitFailureMessage(systemReason(loadError), systemReason(writeError));
    return nullptr;
  }
  detachEntry =
      reinterpret_cast<DetachEntry>(reinterpret_cast<void*>(::GetProcAddress(library.get(), "SkinKit_Detach")));
  kitLibrary = std::move(library);
  attachMemory = entry;
  return entry;
}

// The windows get their own look back while the kit's code is still there,
// and outside the loader lock: only then is the library freed.
void unloadSkinKit() noexcept {
  if (DetachEntry detach = std::exchange(detachEntry, nullptr)) detach();
  attachMemory = nullptr;
  kitLibrary.reset();
}

}  // namespace skinning::win32
