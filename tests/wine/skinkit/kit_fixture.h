// Shared by the skin kit's Windows tests: loads SkinKit.dll from the test's
// folder, makes plain windows on this thread, reads their pixels and drives
// real mouse input.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "skinkit/skin.h"

namespace skinkit_test {

using AttachFn = int(__stdcall*)(const void*, int, const char*, int, int, int);
using AdjustFn = int(__stdcall*)(int, int, int);

std::wstring testDirectory();
std::vector<std::uint8_t> readFile(const std::wstring& name);
// The distinct-colour test skin next to the test, as bytes and parsed.
const std::vector<std::uint8_t>& testSkinBytes();
const skinkit::Skin& testSkin();
COLORREF colourOf(skinkit::Paint p);

// Processes this thread's messages for about `ms` milliseconds.
void pump(int ms = 60);

// What `probe` reads once it shows `expected`, or after `timeoutMs` of
// pumping messages: real input reaches the window a moment after it is sent,
// later still on a loaded machine.
COLORREF colourSoon(const std::function<COLORREF()>& probe, COLORREF expected, int timeoutMs = 2000);

// A top-level window of a plain class, shown and active unless hidden.
HWND makeWindow(DWORD style, int width, int height, const wchar_t* title = L"Skin test", bool show = true,
                int x = 100, int y = 100);
HWND makeButton(HWND parent, DWORD style, int x, int y, int w, int h, const wchar_t* text = L"OK");

// A pixel of the window as the screen has it, in window coordinates.
COLORREF windowPixel(HWND window, int x, int y);
COLORREF clientPixel(HWND window, int x, int y);
// Screen point of a window-relative position.
POINT screenPoint(HWND window, int x, int y);

// GDI objects in use; where GetGuiResources reports nothing (Wine), derived
// from the free handle slots. Compare two readings, never a reading to a number.
long gdiObjectsInUse();

void moveMouseTo(POINT screen);
void mouseButton(bool down);

class SkinKitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  int attach(const std::vector<std::uint8_t>& bytes, const char* password = "", int hue = 0, int sat = 0,
             int value = 0);
  int attachTestSkin() { return attach(testSkinBytes()); }
  int detach() { return attach_(nullptr, 0, "", 0, 0, 0); }
  void unload();

  HMODULE library_ = nullptr;
  AttachFn attach_ = nullptr;
  AdjustFn adjust_ = nullptr;
  std::vector<HWND> windows_;  // destroyed in TearDown
};

}  // namespace skinkit_test
