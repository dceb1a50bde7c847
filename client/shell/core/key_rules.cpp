#include "shell/key_rules.h"

#include <algorithm>

namespace shell {

KeyAction decideKey(std::uint32_t message, std::uint32_t key, bool shiftDown, bool focusOnControl) {
  const bool down = message == keys::kKeyDown;
  const bool keyMessage = down || message == keys::kKeyUp;
  const bool charMessage = message == keys::kChar;
  if (!keyMessage && !charMessage) return KeyAction::Dispatch;

  if ((keyMessage && key == keys::kTab) || (charMessage && key == '\t')) {
    if (!down) return KeyAction::Consume;  // the key-up and the character belong to the move
    if (!focusOnControl) return KeyAction::Consume;
    return shiftDown ? KeyAction::FocusPrevious : KeyAction::FocusNext;
  }
  if ((keyMessage && key == keys::kEscape) || (charMessage && key == 0x1B))
    return down ? KeyAction::Close : KeyAction::Consume;
  if (keyMessage && key == keys::kF1) return KeyAction::Consume;  // the window has no help
  return KeyAction::Dispatch;                                     // Enter included: no default button to press
}

PageKeyAction decidePageKey(std::uint32_t message, std::uint32_t key, bool shiftDown, const KeyContext& context) {
  const bool down = message == keys::kKeyDown;
  const bool keyMessage = down || message == keys::kKeyUp;
  const bool charMessage = message == keys::kChar;
  if (!keyMessage && !charMessage) return PageKeyAction::WindowRules;

  if (down && key == keys::kTab && context.pageDialog)
    return shiftDown ? PageKeyAction::DialogFocusPrevious : PageKeyAction::DialogFocusNext;
  if (down && key == keys::kEscape) {
    if (context.pageDialog) return PageKeyAction::CancelDialog;  // a text field's input method comes first there
    if (context.composing) return PageKeyAction::Dispatch;       // cancels the composition
  }
  if (context.focusOnButton && ((keyMessage && key == keys::kReturn) || (charMessage && key == '\r')))
    return PageKeyAction::Consume;  // no default button, and Enter presses none
  return PageKeyAction::WindowRules;
}

std::vector<std::size_t> tabSequence(const std::vector<FocusCandidate>& controls) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].visible && controls[i].enabled && controls[i].tabStop) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (controls[a].focusOrder != controls[b].focusOrder) return controls[a].focusOrder < controls[b].focusOrder;
    return a > b;
  });
  return order;
}

int nextInTabOrder(const std::vector<FocusCandidate>& controls, int current, bool backwards) {
  const std::vector<std::size_t> order = tabSequence(controls);
  if (order.empty()) return -1;
  const auto at = std::find(order.begin(), order.end(), static_cast<std::size_t>(current));
  const std::size_t n = order.size();
  if (at == order.end()) return static_cast<int>(backwards ? order.back() : order.front());
  const std::size_t pos = static_cast<std::size_t>(at - order.begin());
  return static_cast<int>(order[backwards ? (pos + n - 1) % n : (pos + 1) % n]);
}

int initialFocus(const std::vector<FocusCandidate>& controls) {
  const std::vector<std::size_t> order = tabSequence(controls);
  return order.empty() ? -1 : static_cast<int>(order.front());
}

int matchFocusedControl(std::uintptr_t focused, std::uintptr_t parentOfFocused,
                        const std::vector<std::uintptr_t>& controls) {
  if (focused == 0) return -1;
  for (std::uintptr_t candidate : {focused, parentOfFocused}) {
    if (candidate == 0) continue;
    const auto it = std::find(controls.begin(), controls.end(), candidate);
    if (it != controls.end()) return static_cast<int>(it - controls.begin());
  }
  return -1;
}

}  // namespace shell
