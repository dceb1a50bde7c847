// A skinned window resized to any size, from 0 x 0 to very large, without the
// size being negotiated (as another program can do it), then every caption
// part driven through every state by each message that paints the frame.
// Nothing may crash, and nothing may be painted outside the window.
#include <windows.h>

#include <string>

#include "kit_fixture.h"

namespace skinkit_test {
namespace {

constexpr DWORD kAllButtons = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
// The test skin: border 4 and a close button 40 wide, so 44 and 45 are the
// widths where the close button stops and starts to fit.
constexpr int kSizes[] = {0, 1, 20, 44, 45, 640, 30000};
constexpr int kOrdinaryWidth = 640, kOrdinaryHeight = 480;
constexpr LRESULT kParts[] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTCAPTION, HTSYSMENU};
constexpr int kPrintWidth = 700, kPrintHeight = 520;
constexpr COLORREF kUntouched = RGB(1, 2, 3);

enum class State { Normal, Hot, Pressed };
const char* describe(State s) { return s == State::Normal ? "normal" : s == State::Hot ? "hot" : "pressed"; }

void resizeUnannounced(HWND h, int width, int height) {
  SetWindowPos(h, nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING | SWP_FRAMECHANGED);
}

// Puts `part` into `state` the way the pointer would.
void drive(HWND h, LRESULT part, State state) {
  RECT r{};
  GetWindowRect(h, &r);
  const LPARAM at = MAKELPARAM(r.left + 2, r.top + 2);
  switch (state) {
    case State::Normal:
      SendMessageW(h, WM_NCMOUSELEAVE, 0, 0);
      break;
    case State::Hot:
      SendMessageW(h, WM_NCMOUSEMOVE, static_cast<WPARAM>(part), at);
      break;
    case State::Pressed:
      // Only the buttons: on the caption and the icon the press starts a move
      // or the system menu, both modal.
      if (part != HTMINBUTTON && part != HTMAXBUTTON && part != HTCLOSE) return;
      SendMessageW(h, WM_NCLBUTTONDOWN, static_cast<WPARAM>(part), at);
      SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
      break;
  }
}

// Prints the whole window into a bitmap larger than the window's visible
// part and checks that nothing landed beyond the window's edges.
void printAndCheckEdges(HWND h, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kPrintWidth, kPrintHeight);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HBRUSH sentinel = CreateSolidBrush(kUntouched);
  RECT all{0, 0, kPrintWidth, kPrintHeight};
  FillRect(memory, &all, sentinel);
  SendMessageW(h, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  for (int y = 0; width < kPrintWidth && y < kPrintHeight; y += 7) {
    EXPECT_EQ(GetPixel(memory, width, y), kUntouched) << "right of the window, y " << y;
  }
  for (int x = 0; height < kPrintHeight && x < kPrintWidth; x += 7) {
    EXPECT_EQ(GetPixel(memory, x, height), kUntouched) << "below the window, x " << x;
  }
  DeleteObject(sentinel);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

class SqueezedFrameTest : public SkinKitTest {};

TEST_F(SqueezedFrameTest, AnySizeAnyPartAnyStateEveryPaintingMessage) {
  HWND h = makeWindow(kAllButtons, kOrdinaryWidth, kOrdinaryHeight, L"Squeezed");
  windows_.push_back(h);
  ASSERT_EQ(attachTestSkin(), 0);
  pump();
  for (int width : kSizes) {
    for (int height : {width, kOrdinaryHeight}) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      resizeUnannounced(h, width, height);
      RECT r{};
      GetWindowRect(h, &r);
      const int w = r.right - r.left, ht = r.bottom - r.top;  // as the system keeps it
      for (LRESULT part : kParts) {
        for (State state : {State::Normal, State::Hot, State::Pressed}) {
          SCOPED_TRACE("part " + std::to_string(part) + ", " + describe(state));
          drive(h, part, state);
          SendMessageW(h, WM_NCPAINT, 1, 0);
          RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
          printAndCheckEdges(h, w, ht);
          if (state == State::Pressed) ReleaseCapture();
        }
      }
      ASSERT_TRUE(IsWindow(h));
    }
  }
  // Back at an ordinary size the frame is whole again: the close button hot.
  resizeUnannounced(h, kOrdinaryWidth, kOrdinaryHeight);
  drive(h, HTCLOSE, State::Hot);
  EXPECT_EQ(windowPixel(h, kOrdinaryWidth - 4 - 40 + 3, 4), colourOf(skinkit::Paint::CloseButtonHot));
}

}  // namespace
}  // namespace skinkit_test
