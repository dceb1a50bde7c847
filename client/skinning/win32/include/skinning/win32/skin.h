// Skinning the program's windows with the carried kit library and skins.
// Nothing here reports to the user: failures come back to the caller, which
// decides how the program ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "skinning/skin_catalog.h"

namespace skinning::win32 {

// The run-time error codes that the error box shows for a failed skin
// application; a box with code 0 shows no code, only its message.
enum FatalCode : std::uint32_t {
  kFatalCodeNone = 0,             // the kit or its entry cannot be found, memory ran out
  kFatalCodeStackUnbalanced = 6,  // the kit's entry did not remove exactly its arguments
};

// Why a skin could not be applied. `code` and `message` are what the error
// box shows; `bytesRequested` is set for outOfMemory.
struct SkinFailure {
  enum class Kind { None, KitNotFound, StackUnbalanced, OutOfMemory };
  Kind kind = Kind::None;
  std::uint32_t code = kFatalCodeNone;
  std::wstring message;
  std::size_t bytesRequested = 0;

  explicit operator bool() const { return kind != Kind::None; }
};

// Writes the carried kit library, hidden, as <programDirectory>\SkinKit.dll
// when no entry of that name is there. Shows nothing; returns 0 when the
// library was there or is in place now, else the system's error code of the
// write that failed, for the failure reported if no library can be loaded.
std::uint32_t ensureSkinKitFile(const std::wstring& programDirectory);

// Makes sure the kit file is there, then hands catalogue entry `number` (1 to
// 33; any other number hands nothing) to the kit. A kit library or entry that
// cannot be found (with the system's reasons), a kit call that leaves the
// stack unbalanced or a skin copy that cannot be allocated comes back as a
// failure.
SkinFailure applyEmbeddedSkin(std::int32_t number, const std::wstring& programDirectory);

// Clean-up: ends the kit's work on the program's windows through the kit's
// own SkinKit_Detach (restoring them, also on the fatal path where the main
// window still exists), then unloads the library if it was loaded. Safe to
// call when it never was, and more than once.
void unloadSkinKit() noexcept;

}  // namespace skinning::win32
