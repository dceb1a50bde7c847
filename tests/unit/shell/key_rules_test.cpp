// The main window's key and focus rules.
#include <gtest/gtest.h>

#include "shell/key_rules.h"

namespace shell {
namespace {

using namespace keys;

TEST(KeyRules, Decisions) {
  struct Case {
    std::uint32_t message, key;
    bool shift, onControl;
    KeyAction expected;
  } cases[] = {
      {kKeyDown, kTab, false, true, KeyAction::FocusNext},
      {kKeyDown, kTab, true, true, KeyAction::FocusPrevious},
      {kKeyDown, kTab, false, false, KeyAction::Consume},  // deep inside the page
      {kKeyDown, kTab, true, false, KeyAction::Consume},
      {kKeyUp, kTab, false, true, KeyAction::Consume},
      {kChar, '\t', false, false, KeyAction::Consume},
      {kKeyDown, kEscape, false, true, KeyAction::Close},
      {kKeyDown, kEscape, false, false, KeyAction::Close},  // from inside the page too
      {kKeyUp, kEscape, false, false, KeyAction::Consume},
      {kChar, 0x1B, false, false, KeyAction::Consume},
      {kKeyDown, kReturn, false, true, KeyAction::Dispatch},  // no default button, focus stays
      {kChar, '\r', false, true, KeyAction::Dispatch},
      {kKeyDown, kF1, false, true, KeyAction::Consume},
      {kKeyDown, 'A', false, false, KeyAction::Dispatch},
      {kSysKeyDown, 0x73 /*F4*/, false, true, KeyAction::Dispatch},  // Alt+F4 closes through the system
  };
  for (const Case& c : cases)
    EXPECT_EQ(decideKey(c.message, c.key, c.shift, c.onControl), c.expected)
        << std::hex << c.message << " " << c.key << " shift " << c.shift << " on control " << c.onControl;
}

// The page's own user interface first, then the window's rules.
TEST(KeyRules, PageExceptions) {
  using P = PageKeyAction;
  const KeyContext none{}, composing{true, false, false}, dialog{false, true, false}, button{false, false, true};
  const KeyContext dialogWhileComposing{true, true, false}, buttonUnderDialog{false, true, true};
  struct Case {
    std::uint32_t message, key;
    bool shift;
    KeyContext context;
    P expected;
  } cases[] = {
      {kKeyDown, kEscape, false, none, P::WindowRules},  // closes the window
      {kKeyDown, kEscape, false, composing, P::Dispatch},
      {kKeyUp, kEscape, false, composing, P::WindowRules},
      {kChar, 0x1B, false, composing, P::WindowRules},
      {kKeyDown, kEscape, false, dialog, P::CancelDialog},
      {kKeyDown, kEscape, false, dialogWhileComposing, P::CancelDialog},  // the keys are the dialog's now
      {kKeyDown, kEscape, false, buttonUnderDialog, P::CancelDialog},     // wherever the focus is
      {kKeyUp, kEscape, false, dialog, P::WindowRules},
      {kKeyDown, kTab, false, dialog, P::DialogFocusNext},
      {kKeyDown, kTab, true, dialog, P::DialogFocusPrevious},
      {kKeyDown, kTab, false, buttonUnderDialog, P::DialogFocusNext},
      {kKeyUp, kTab, false, dialog, P::WindowRules},
      {kKeyDown, kTab, false, composing, P::WindowRules},
      {kKeyDown, kTab, false, none, P::WindowRules},
      {kKeyDown, kReturn, false, button, P::Consume},
      {kKeyUp, kReturn, false, button, P::Consume},
      {kChar, '\r', false, button, P::Consume},
      {kKeyDown, kReturn, false, buttonUnderDialog, P::Consume},
      {kKeyDown, kReturn, false, dialog, P::WindowRules},  // the dialog's own buttons answer Enter
      {kKeyDown, kReturn, false, none, P::WindowRules},    // the page's
      {kKeyDown, kReturn, false, composing, P::WindowRules},
      {kKeyDown, kSpace, false, button, P::WindowRules},   // Space still presses the button
      {kKeyDown, kF1, false, dialog, P::WindowRules},
      {kKeyDown, 'A', false, composing, P::WindowRules},
      {kSysKeyDown, kEscape, false, composing, P::WindowRules},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decidePageKey(c.message, c.key, c.shift, c.context), c.expected)
        << std::hex << c.message << " " << c.key << " shift " << c.shift << " composing " << c.context.composing
        << " dialog " << c.context.pageDialog << " on button " << c.context.focusOnButton;
}

TEST(KeyRules, FocusedWindowMatchesItselfOrItsParentOnly) {
  const std::vector<std::uintptr_t> controls = {10, 20};
  EXPECT_EQ(matchFocusedControl(10, 1, controls), 0);
  EXPECT_EQ(matchFocusedControl(21, 20, controls), 1);   // the browser control inside the pane
  EXPECT_EQ(matchFocusedControl(22, 21, controls), -1);  // two levels below the pane
  EXPECT_EQ(matchFocusedControl(0, 0, controls), -1);
  EXPECT_EQ(matchFocusedControl(1, 0, controls), -1);
}

// Layout order: the button, then the pane; both focus order 0.
const std::vector<FocusCandidate> kWindow = {{true, true, true, 0}, {true, true, true, 0}};

TEST(KeyRules, TabCyclesPaneThenButton) {
  EXPECT_EQ(initialFocus(kWindow), 1);  // a tie goes to the later one: the pane
  EXPECT_EQ(nextInTabOrder(kWindow, 1, false), 0);
  EXPECT_EQ(nextInTabOrder(kWindow, 0, false), 1);
  EXPECT_EQ(nextInTabOrder(kWindow, 0, true), 1);
  EXPECT_EQ(nextInTabOrder(kWindow, -1, false), 1);
}

TEST(KeyRules, OnlyVisibleEnabledTabStopsTakePart) {
  std::vector<FocusCandidate> w = kWindow;
  w[1].enabled = false;
  EXPECT_EQ(initialFocus(w), 0);
  EXPECT_EQ(nextInTabOrder(w, 0, false), 0);
  w[0].tabStop = false;
  EXPECT_EQ(initialFocus(w), -1);
  EXPECT_EQ(nextInTabOrder(w, 0, false), -1);
  const std::vector<FocusCandidate> ordered = {{true, true, true, 2}, {true, true, true, 1}, {true, true, true, 1}};
  EXPECT_EQ(tabSequence(ordered), (std::vector<std::size_t>{2, 1, 0}));
}

}  // namespace
}  // namespace shell
