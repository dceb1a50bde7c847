// The kit's one piece of global state: the skin in force, its GDI objects,
// the thread hook and the list of skinned windows. Everything runs on the
// thread that attached the skin.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "base/win32/unique_handle.h"
#include "skinkit/colour_adjust.h"
#include "skinkit/skin.h"
#include "skin_gdi.h"

namespace skinkit::win32 {

// Return codes of the entry points beyond the reader's (see skin_reader.h).
enum class KitError : int {
  Ok = 0,
  HookFailed = 50,   // the thread's window-creation hook could not be installed
  WrongThread = 51,  // a skin is in force on another thread; only that thread may change it
  GdiFailed = 52,    // brushes or fonts for the skin could not be created
  NotAttached = 53,  // SkinKit_AdjustHsv with no skin in force
};

class Runtime {
 public:
  // Parses, adjusts and applies a skin; on any error nothing changes.
  int attach(const void* bytes, int byteCount, const char* password, Hsv hsv);
  int adjust(Hsv hsv);
  // Restores every window's own look, removes the hook and lets the library
  // go. Safe when detached.
  void detach();
  // From DllMain on DLL_PROCESS_DETACH, under the loader lock: frees memory
  // only. No window, hook or GDI call is allowed there; a hook or GDI objects
  // still held (only at process exit: while a skin is in force the library
  // holds itself loaded) are left to the system.
  void releaseMemory() noexcept;

  bool attached() const { return gdi_ != nullptr; }
  SkinGdi* gdi() const { return gdi_.get(); }
  unsigned generation() const { return generation_; }

  // From the hook: a window is being created on the skinned thread.
  void onWindowCreating(HWND window, const CREATESTRUCTW& create);
  // From WM_NCDESTROY.
  void forget(HWND window);

  // The one button under the pointer. Any other skinned window seeing the
  // pointer clears it, sooner than the leave notification does under Wine.
  void setHotButton(HWND button);
  void pointerOver(HWND window);

 private:
  int apply(Skin base, Hsv hsv);
  void adoptExisting();
  void adopt(HWND window, unsigned kinds, bool existing);
  void refreshAll();
  void holdLibrary();
  void letLibraryGo();

  Skin base_;
  Hsv hsv_{0, 0, 0};
  std::unique_ptr<SkinGdi> gdi_;
  base::UniqueHook hook_;
  // A reference to this library, held while a skin is in force: its hook and
  // subclass procedures must not outlive its code when the host frees it
  // without detaching first.
  HMODULE selfReference_ = nullptr;
  DWORD thread_ = 0;
  unsigned generation_ = 1;
  std::vector<HWND> windows_;
  HWND hotButton_ = nullptr;
};

Runtime& runtime();

}  // namespace skinkit::win32
