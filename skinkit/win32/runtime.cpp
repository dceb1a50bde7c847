#include "runtime.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <new>
#include <utility>

#include "skinkit/skin_reader.h"
#include "compositor.h"
#include "frame_painter.h"
#include "handlers.h"
#include "window_state.h"
#include "window_subclass.h"

namespace skinkit::win32 {
namespace {

bool dispatch(WindowState& s, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
  if ((s.kinds & kFrame) && handleFrameMessage(s, m, w, l, result)) return true;
  if ((s.kinds & kButton) && handleButtonMessage(s, m, w, l, result)) return true;
  if ((s.kinds & kContainer) && handleContainerMessage(s, m, w, l, result)) return true;
  return false;
}

LRESULT skinnedProc(WindowState& state, UINT m, WPARAM w, LPARAM l) {
  WindowState* s = &state;
  const HWND h = s->hwnd;
  if (m == WM_NCDESTROY) {
    const WNDPROC original = s->original;
    runtime().forget(h);
    forgetSubclass(h);
    // A handler further up may still be running for this window (a click
    // that closed it): the outermost frame deletes the state.
    if (s->callDepth > 0)
      s->destroyed = true;
    else
      delete s;
    return ::CallWindowProcW(original, h, m, w, l);
  }
  ++s->callDepth;
  LRESULT result = 0;
  if (m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE) runtime().pointerOver(h);
  const bool handled = dispatch(*s, m, w, l, result);
  if (!handled && !s->destroyed) result = callOriginal(*s, m, w, l);
  if (--s->callDepth == 0 && (s->destroyed || s->detached)) delete s;
  return result;
}

LRESULT CALLBACK cbtProc(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND) {
    const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(l);
    if (create && create->lpcs) runtime().onWindowCreating(reinterpret_cast<HWND>(w), *create->lpcs);
  }
  return ::CallNextHookEx(nullptr, code, w, l);
}

bool classIs(HWND h, const wchar_t* name) {
  wchar_t buffer[64] = {};
  // The class may arrive as an atom in the hook: ask the window.
  return ::GetClassNameW(h, buffer, 64) > 0 && std::wcscmp(buffer, name) == 0;
}

// The browser control draws its own page: nothing below it is skinned.
bool insideBrowser(HWND h) {
  for (HWND w = h; w; w = ::GetParent(w)) {
    if (classIs(w, L"Shell Embedding") || classIs(w, L"Shell DocObject View") ||
        classIs(w, L"Internet Explorer_Server"))
      return true;
    if (!(::GetWindowLongW(w, GWL_STYLE) & WS_CHILD)) break;
  }
  return false;
}

unsigned classify(HWND h, LONG style, HWND parent) {
  if (parent == HWND_MESSAGE) return 0;
  if (style & WS_CHILD) {
    if (parent && insideBrowser(parent)) return 0;
    if (classIs(h, L"Button")) return kButton;
    if (classIs(h, L"#32770")) return kContainer;
    return 0;
  }
  unsigned kinds = 0;
  // Overlapped windows always get a caption, even when created without one.
  if (!(style & WS_POPUP)) style |= WS_CAPTION;
  if ((style & WS_CAPTION) == WS_CAPTION) kinds |= kFrame | kContainer;
  if (classIs(h, L"#32770")) kinds |= kContainer;
  return kinds;
}

BOOL CALLBACK collectWindow(HWND h, LPARAM l) {
  auto* found = reinterpret_cast<std::vector<HWND>*>(l);
  found->push_back(h);
  return TRUE;
}

void reframe(HWND h) {
  ::SetWindowPos(h, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void redrawAll(HWND h) {
  ::RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Counts one more load of this library (the module holding this code).
HMODULE referenceThisLibrary() {
  HMODULE self = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&referenceThisLibrary), &self);
  return self;
}

}  // namespace

namespace {
// Made while the library loads, before any thread can call in: entry points
// on several threads all see it complete (attach refuses the wrong thread).
Runtime theRuntime;
}  // namespace

Runtime& runtime() { return theRuntime; }

int Runtime::attach(const void* bytes, int byteCount, const char* password, Hsv hsv) {
  if (thread_ != 0 && thread_ != ::GetCurrentThreadId()) return static_cast<int>(KitError::WrongThread);
  if (bytes == nullptr && byteCount == 0) {
    detach();
    return 0;
  }
  if (bytes == nullptr || byteCount < 0) return static_cast<int>(ReadError::NullData);
  Skin parsed;
  const ReadError error = readSkin(bytes, static_cast<std::size_t>(byteCount), password, parsed);
  if (error != ReadError::None) return static_cast<int>(error);
  return apply(std::move(parsed), hsv);
}

int Runtime::adjust(Hsv hsv) {
  if (!attached()) return static_cast<int>(KitError::NotAttached);
  if (thread_ != ::GetCurrentThreadId()) return static_cast<int>(KitError::WrongThread);
  return apply(base_, hsv);
}

int Runtime::apply(Skin base, Hsv hsv) {
  hsv = clampHsv(hsv);
  std::unique_ptr<SkinGdi> gdi = SkinGdi::create(adjustSkin(base, hsv));
  if (!gdi) return static_cast<int>(KitError::GdiFailed);
  const bool first = !hook_;
  if (first) {
    hook_.reset(::SetWindowsHookExW(WH_CBT, cbtProc, nullptr, ::GetCurrentThreadId()));
    if (!hook_) return static_cast<int>(KitError::HookFailed);
    thread_ = ::GetCurrentThreadId();
    holdLibrary();
  }
  // Nothing below can fail: the new skin is in force.
  base_ = std::move(base);
  hsv_ = hsv;
  gdi_ = std::move(gdi);
  ++generation_;
  if (first)
    adoptExisting();
  else
    refreshAll();
  return 0;
}

void Runtime::adoptExisting() {
  std::vector<HWND> tops;
  ::EnumThreadWindows(::GetCurrentThreadId(), collectWindow, reinterpret_cast<LPARAM>(&tops));
  for (HWND top : tops) {
    adopt(top, classify(top, ::GetWindowLongW(top, GWL_STYLE), nullptr), true);
    std::vector<HWND> children;
    ::EnumChildWindows(top, collectWindow, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
      if (::GetWindowThreadProcessId(child, nullptr) != thread_) continue;
      adopt(child, classify(child, ::GetWindowLongW(child, GWL_STYLE), ::GetParent(child)), true);
    }
  }
}

void Runtime::onWindowCreating(HWND h, const CREATESTRUCTW& create) {
  if (!attached()) return;
  adopt(h, classify(h, create.style, create.hwndParent), false);
}

void Runtime::adopt(HWND h, unsigned kinds, bool existing) {
  if (kinds == 0 || subclassedState(h)) return;
  auto* s = new (std::nothrow) WindowState;
  if (!s) return;
  s->hwnd = h;
  s->kinds = kinds;
  s->dialog = classIs(h, L"#32770");
  if (!subclassWindow(*s, skinnedProc)) {
    delete s;
    return;
  }
  windows_.push_back(h);
  if (kinds & kFrame) {
    onFrameAdopted(*s);
    useOwnFrameRendering(h, true);
  }
  // A window still being created gets its region from its first WM_WINDOWPOSCHANGED.
  if (!existing) return;
  if (kinds & kFrame) {
    updateFrameRegion(*s);
    reframe(h);
  }
  redrawAll(h);
}

void Runtime::refreshAll() {
  for (HWND h : std::vector<HWND>(windows_)) {
    WindowState* s = subclassedState(h);
    if (!s) continue;
    s->frame.captionValid = false;
    s->frame.iconValid = false;
    s->button.cacheValid = false;
    if (s->kinds & kFrame) {
      updateFrameRegion(*s);
      reframe(h);
    }
    redrawAll(h);
  }
}

void Runtime::setHotButton(HWND button) {
  if (hotButton_ != button) pointerOver(button);
  hotButton_ = button;
}

void Runtime::pointerOver(HWND h) {
  if (!hotButton_ || hotButton_ == h) return;
  HWND previous = hotButton_;
  hotButton_ = nullptr;
  if (WindowState* s = subclassedState(previous)) clearButtonHot(*s);
}

void Runtime::forget(HWND h) {
  if (hotButton_ == h) hotButton_ = nullptr;
  windows_.erase(std::remove(windows_.begin(), windows_.end(), h), windows_.end());
}

void Runtime::detach() {
  hook_.reset();
  const std::vector<HWND> windows = std::move(windows_);
  windows_.clear();
  for (HWND h : windows) {
    WindowState* s = subclassedState(h);
    if (!s) continue;
    const bool frame = (s->kinds & kFrame) != 0;
    if (s->frame.pressed != frame::CaptionButton::Count && ::GetCapture() == h) {
      s->frame.pressed = frame::CaptionButton::Count;
      ::ReleaseCapture();
    }
    if (frame) {
      clearFrameRegion(*s);
      useOwnFrameRendering(h, false);
    }
    unsubclassWindow(h);
    // Detached from inside one of this window's messages: its frame deletes it.
    if (s->callDepth > 0)
      s->detached = true;
    else
      delete s;
    if (frame) reframe(h);
    redrawAll(h);
  }
  hotButton_ = nullptr;
  gdi_.reset();
  base_ = Skin{};
  thread_ = 0;
  letLibraryGo();
}

void Runtime::holdLibrary() {
  if (!selfReference_) selfReference_ = referenceThisLibrary();
}

// The caller of an entry point holds its own reference to the library, so
// this one is never the last while the kit's code is still running.
// A window whose chain still holds the kit's procedure (another was put in
// front of it) keeps the library loaded for good.
void Runtime::letLibraryGo() {
  if (subclassesRemain()) return;
  if (HMODULE self = std::exchange(selfReference_, nullptr)) ::FreeLibrary(self);
}

void Runtime::releaseMemory() noexcept {
  // Held only when the process is ending: the system removes the hook and
  // frees the GDI objects with it, and the states go with its memory.
  static_cast<void>(hook_.release());
  static_cast<void>(gdi_.release());
  selfReference_ = nullptr;
  windows_ = std::vector<HWND>();
  base_ = Skin{};
  hotButton_ = nullptr;
  thread_ = 0;
}

}  // namespace skinkit::win32
