// The main window's own keyboard rules, applied to every key message aimed at
// the window or anything inside it before normal dispatch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace shell {

// Message and key codes as Windows numbers them, so this builds anywhere.
namespace keys {
constexpr std::uint32_t kKeyDown = 0x0100, kKeyUp = 0x0101, kChar = 0x0102;
constexpr std::uint32_t kSysKeyDown = 0x0104, kSysKeyUp = 0x0105, kSysChar = 0x0106;
constexpr std::uint32_t kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B, kSpace = 0x20, kF1 = 0x70;
}  // namespace keys

enum class KeyAction {
  Dispatch,       // not ours: normal dispatch to the focused window
  Consume,        // swallowed, nothing happens
  Close,          // close the main window as its close box does
  FocusNext,      // Tab
  FocusPrevious,  // Shift+Tab
};

// `focusOnControl`: the focused window, or its parent, is one of the window's
// controls. Tab deeper inside a control (the page's own windows) is consumed.
KeyAction decideKey(std::uint32_t message, std::uint32_t key, bool shiftDown, bool focusOnControl);

// Where the page's own user interface takes a key before the window's rules
// (the native client, whose engine draws the page's dialogs inside the pane
// and whose push buttons would otherwise activate on Enter).
struct KeyContext {
  bool composing = false;      // an input method is composing text for the page
  bool pageDialog = false;     // the page's alert, confirm, prompt, before-unload or sign-in dialog is shown
  bool focusOnButton = false;  // the focus is on one of the window's push buttons
};

enum class PageKeyAction {
  WindowRules,          // no exception: decideKey decides
  Dispatch,             // to the focused widget: the input method or the dialog's field
  Consume,              // swallowed, nothing happens
  CancelDialog,         // answer the page dialog as its cancel; the window stays
  DialogFocusNext,      // Tab among the page dialog's fields, cycling inside it
  DialogFocusPrevious,  // Shift+Tab
};

// The exceptions to decideKey, checked first: Esc and Tab belong to a page
// dialog while one is shown, Esc to the input method while it composes, and
// Enter presses no push button (Space does, by normal dispatch).
PageKeyAction decidePageKey(std::uint32_t message, std::uint32_t key, bool shiftDown, const KeyContext& context);

// One control as the focus rules see it.
struct FocusCandidate {
  bool visible;
  bool enabled;
  bool tabStop;
  std::int32_t focusOrder;
};

// The controls in tab order: by focus order, ties broken in favour of the one
// later in the layout. Only visible, enabled tab stops take part. Returns
// indices into `controls`.
std::vector<std::size_t> tabSequence(const std::vector<FocusCandidate>& controls);

// The control that Tab (or Shift+Tab) moves to from `current`, cycling; `current`
// outside the sequence starts from its beginning (or end). -1 when none can
// take the focus.
int nextInTabOrder(const std::vector<FocusCandidate>& controls, int current, bool backwards);

// The control that gets the focus when the window is first shown, -1 for none.
int initialFocus(const std::vector<FocusCandidate>& controls);

// Index of the control that `focused` or its parent is, or -1. Handles are
// opaque numbers here (HWNDs in the program).
int matchFocusedControl(std::uintptr_t focused, std::uintptr_t parentOfFocused,
                        const std::vector<std::uintptr_t>& controls);

}  // namespace shell
