#include "window_subclass.h"

#include <vector>

namespace skinkit::win32 {
namespace {

struct Subclass {
  HWND hwnd;
  WNDPROC original;
  WindowState* state;  // null: passing messages on until the window goes
  SkinnedProc proc;
};

// A handful of windows per program: a short list searched in order.
std::vector<Subclass> subclasses;

Subclass* find(HWND h) {
  for (Subclass& s : subclasses)
    if (s.hwnd == h) return &s;
  return nullptr;
}

void erase(HWND h) {
  for (auto it = subclasses.begin(); it != subclasses.end(); ++it) {
    if (it->hwnd == h) {
      subclasses.erase(it);
      return;
    }
  }
}

LRESULT CALLBACK kitWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  const Subclass* found = find(h);
  if (!found) return ::DefWindowProcW(h, m, w, l);
  // Copied out: a nested message may add or remove entries.
  const Subclass s = *found;
  if (s.state) return s.proc(*s.state, m, w, l);
  if (m == WM_NCDESTROY) erase(h);
  return ::CallWindowProcW(s.original, h, m, w, l);
}

}  // namespace

bool subclassWindow(WindowState& state, SkinnedProc proc) {
  if (Subclass* kept = find(state.hwnd)) {
    // Still in the chain from an earlier skin, behind another procedure.
    state.original = kept->original;
    kept->state = &state;
    kept->proc = proc;
    return true;
  }
  subclasses.push_back({state.hwnd, nullptr, &state, proc});
  ::SetLastError(0);
  const auto previous = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(state.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kitWindowProc)));
  if (!previous && ::GetLastError() != 0) {
    erase(state.hwnd);
    return false;
  }
  state.original = previous;
  find(state.hwnd)->original = previous;
  return true;
}

WindowState* subclassedState(HWND h) {
  const Subclass* s = find(h);
  return s ? s->state : nullptr;
}

void unsubclassWindow(HWND h) {
  Subclass* s = find(h);
  if (!s) return;
  const auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(h, GWLP_WNDPROC));
  if (current == kitWindowProc) {
    ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->original));
    erase(h);
    return;
  }
  s->state = nullptr;
}

void forgetSubclass(HWND h) {
  unsubclassWindow(h);
  erase(h);
}

bool subclassesRemain() { return !subclasses.empty(); }

}  // namespace skinkit::win32
