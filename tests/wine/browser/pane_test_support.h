// What every pane test needs: OLE on the test thread, a shown top-level
// window to put the pane in, and message pumping while waiting.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "base/win32/com_ptr.h"

namespace browser_test {

HWND createParentWindow();

// Dispatches pending messages until `done` holds or `timeoutMs` passes.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
void pumpPending();

RECT clientRect(HWND window);
// `child`'s window rectangle in the client coordinates of `parent`.
RECT rectIn(HWND parent, HWND child);

class PaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ole_.ok());
    parent_ = createParentWindow();
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(parent_)) DestroyWindow(parent_);
    pumpPending();
  }

  base::OleSession ole_;
  HWND parent_ = nullptr;
};

}  // namespace browser_test

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
