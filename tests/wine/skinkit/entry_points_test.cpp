// The library's entry points: plain export names, the calling convention,
// return codes for bad input, and attach / re-attach / detach / unload.
#include <windows.h>

#include "kit_fixture.h"
#include "skinkit/skin_writer.h"

namespace skinkit_test {
namespace {

constexpr DWORD kMainStyle = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Pushes six arguments, calls `fn`, and reports how far ESP moved across the
// call: 0 when the callee removed exactly its arguments.
int __attribute__((noinline)) callMeasuringStack(void* fn, const std::uint32_t (&args)[6], int* stackDelta) {
  int result, delta;
  asm volatile(
      "movl %%esp, %%edi\n\t"
      "pushl 20(%%esi)\n\t"
      "pushl 16(%%esi)\n\t"
      "pushl 12(%%esi)\n\t"
      "pushl 8(%%esi)\n\t"
      "pushl 4(%%esi)\n\t"
      "pushl 0(%%esi)\n\t"
      "call *%%ebx\n\t"
      "movl %%esp, %%ecx\n\t"
      "subl %%edi, %%ecx\n\t"
      "movl %%edi, %%esp\n\t"
      : "=a"(result), "=c"(delta)
      : "S"(args), "b"(fn)
      : "edi", "edx", "memory", "cc");
  *stackDelta = delta;
  return result;
}

std::vector<std::uint8_t> recoloured(skinkit::Colour captionActive, const std::string& password = "") {
  skinkit::Skin s = testSkin();
  s.palette[static_cast<std::size_t>(skinkit::Paint::CaptionActiveTop)] = captionActive;
  s.palette[static_cast<std::size_t>(skinkit::Paint::CaptionActiveBottom)] = captionActive;
  return skinkit::writeSkin(s, password);
}

// The test skin with a caption image that the reader must refuse: a pixel
// brighter than its alpha, or corner insets wider than the picture.
std::vector<std::uint8_t> withDamagedImage(bool insetsTooWide) {
  skinkit::Skin s = testSkin();
  skinkit::SliceImage& slice = s.look.slices[static_cast<std::size_t>(skinkit::SlicePart::CaptionActive)];
  slice.image.width = 4;
  slice.image.height = 4;
  slice.image.pixels.assign(16, 0x80404040);
  if (insetsTooWide)
    slice.left = slice.right = 3;
  else
    slice.image.pixels[5] = 0x10FFFFFF;
  return skinkit::writeSkin(s);
}

COLORREF captionPixel(HWND h) { return windowPixel(h, 300, 6); }

TEST_F(SkinKitTest, EntriesHavePlainNamesAndRemoveTheirOwnArguments) {
  EXPECT_EQ(GetProcAddress(library_, "SkinKit_AttachMemory@24"), nullptr);
  const auto& bytes = testSkinBytes();
  const std::uint32_t args[6] = {reinterpret_cast<std::uint32_t>(bytes.data()),
                                 static_cast<std::uint32_t>(bytes.size()),
                                 reinterpret_cast<std::uint32_t>(""), 0, 0, 0};
  int delta = -1;
  EXPECT_EQ(callMeasuringStack(reinterpret_cast<void*>(attach_), args, &delta), 0);
  EXPECT_EQ(delta, 0);
  const std::uint32_t detachArgs[6] = {0, 0, reinterpret_cast<std::uint32_t>(""), 0, 0, 0};
  EXPECT_EQ(callMeasuringStack(reinterpret_cast<void*>(attach_), detachArgs, &delta), 0);
  EXPECT_EQ(delta, 0);
}

TEST_F(SkinKitTest, VersionResourceNamesTheProduct) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(library_, path, MAX_PATH);
  DWORD ignored = 0;
  std::vector<BYTE> data(GetFileVersionInfoSizeW(path, &ignored));
  ASSERT_FALSE(data.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(data.size()), data.data()));
  auto text = [&](const wchar_t* key) {
    wchar_t* value = nullptr;
    UINT length = 0;
    std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    return VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value
               ? std::wstring(value) : std::wstring();
  };
  EXPECT_EQ(text(L"ProductName"), L"Skin Kit");
  EXPECT_EQ(text(L"OriginalFilename"), L"SkinKit.dll");
  EXPECT_FALSE(text(L"FileVersion").empty());
}

struct BadInput {
  const char* what;
  const void* data;
  int count;
  const char* password;
  int expected;
};

TEST_F(SkinKitTest, BadInputReturnsItsCodeAndChangesNothing) {
  HWND h = makeWindow(kMainStyle, 640, 480);
  windows_.push_back(h);
  RECT unskinned{};
  GetClientRect(h, &unskinned);
  const COLORREF before = captionPixel(h);

  static const char garbage[] = "this is not a skin file at all";
  const auto& good = testSkinBytes();
  const auto protectedSkin = recoloured(0x123456, "secret");
  const auto brightPixel = withDamagedImage(false), wideInsets = withDamagedImage(true);
  const BadInput cases[] = {
      {"null with a count", nullptr, 100, "", 1},
      {"negative count", good.data(), -5, "", 1},
      {"garbage", garbage, sizeof garbage, "", 3},
      {"truncated", good.data(), 10, "", 2},
      {"password missing", protectedSkin.data(), static_cast<int>(protectedSkin.size()), "", 7},
      {"password wrong", protectedSkin.data(), static_cast<int>(protectedSkin.size()), "guess", 8},
      {"image pixel not premultiplied", brightPixel.data(), static_cast<int>(brightPixel.size()), "", 5},
      {"image insets wider than the image", wideInsets.data(), static_cast<int>(wideInsets.size()), "", 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attach_(c.data, c.count, c.password, 0, 0, 0), c.expected) << c.what;
    pump(20);
    RECT client{};
    GetClientRect(h, &client);
    EXPECT_EQ(client.bottom, unskinned.bottom) << c.what;  // still the system frame
    EXPECT_EQ(captionPixel(h), before) << c.what;
  }
  EXPECT_EQ(adjust_(0, 0, 0), 53);  // nothing attached

  // With a skin in force, a failed attach keeps it.
  ASSERT_EQ(attachTestSkin(), 0);
  EXPECT_EQ(attach_(garbage, sizeof garbage, "", 0, 0, 0), 3);
  pump();
  EXPECT_EQ(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop));
}

TEST_F(SkinKitTest, ProtectedSkinAttachesWithItsPassword) {
  HWND h = makeWindow(kMainStyle, 640, 480);
  windows_.push_back(h);
  EXPECT_EQ(attach(recoloured(0x123456, "secret"), "secret"), 0);
  EXPECT_EQ(captionPixel(h), RGB(0x12, 0x34, 0x56));
}

TEST_F(SkinKitTest, AttachAgainReplacesAndNothingDetaches) {
  HWND h = makeWindow(kMainStyle, 1027, 688, L"松果堡桌面版");
  windows_.push_back(h);
  RECT unskinned{};
  GetClientRect(h, &unskinned);

  ASSERT_EQ(attachTestSkin(), 0);
  EXPECT_EQ(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop));
  ASSERT_EQ(attach(recoloured(0x204060)), 0);
  EXPECT_EQ(captionPixel(h), RGB(0x20, 0x40, 0x60));

  EXPECT_EQ(detach(), 0);
  pump();
  RECT client{};
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, unskinned.right);
  EXPECT_EQ(client.bottom, unskinned.bottom);
  EXPECT_NE(captionPixel(h), RGB(0x20, 0x40, 0x60));
  EXPECT_EQ(detach(), 0);  // twice is fine

  // Attaching after a detach skins again, windows created since included.
  ASSERT_EQ(attachTestSkin(), 0);
  HWND later = makeWindow(kMainStyle, 400, 300, L"later", true, 200, 200);
  windows_.push_back(later);
  EXPECT_EQ(captionPixel(later), colourOf(skinkit::Paint::CaptionActiveTop));
}

// Messages sent to any window of this thread while it is installed.
int sentMessages = 0;
LRESULT CALLBACK countSent(int code, WPARAM w, LPARAM l) {
  if (code == HC_ACTION) ++sentMessages;
  return CallNextHookEx(nullptr, code, w, l);
}

using DetachFn = int(__stdcall*)();

DetachFn detachEntry(HMODULE library) {
  return reinterpret_cast<DetachFn>(reinterpret_cast<void*>(GetProcAddress(library, "SkinKit_Detach")));
}

bool kitLoaded() { return GetModuleHandleW(L"SkinKit.dll") != nullptr; }

TEST_F(SkinKitTest, DetachRestoresEveryWindowThenTheLibraryUnloads) {
  const DetachFn detachAll = detachEntry(library_);
  ASSERT_NE(detachAll, nullptr);
  EXPECT_EQ(detachAll(), 0) << "nothing attached yet";
  HWND h = makeWindow(kMainStyle, 640, 480);
  windows_.push_back(h);
  ASSERT_EQ(attachTestSkin(), 0);
  pump();
  ASSERT_EQ(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop));
  HWND later = makeWindow(kMainStyle, 300, 200, L"later", true, 300, 300);
  windows_.push_back(later);
  pump();
  ASSERT_EQ(windowPixel(later, 150, 6), colourOf(skinkit::Paint::CaptionActiveTop));

  // No arguments: either calling convention leaves the stack as it was.
  const std::uint32_t none[6] = {};
  int delta = -1;
  EXPECT_EQ(callMeasuringStack(reinterpret_cast<void*>(detachAll), none, &delta), 0);
  EXPECT_EQ(delta, -24) << "the six words pushed are left for the caller to remove";
  pump();
  for (HWND w : {h, later}) {
    EXPECT_NE(windowPixel(w, 150, 6), colourOf(skinkit::Paint::CaptionActiveTop));
    EXPECT_NE(windowPixel(w, 150, 6), colourOf(skinkit::Paint::CaptionInactiveTop));
  }
  unload();
  EXPECT_FALSE(kitLoaded()) << "a detached kit keeps no hold on itself";
  EXPECT_TRUE(IsWindow(h));
}

// Freed by its host while a skin is in force, the library does no window
// work under the loader lock: no message, no repaint. It stays loaded while
// its hook and subclasses exist, so the windows keep working, skinned, until
// someone holding the library detaches.
TEST_F(SkinKitTest, UnloadingWhileAttachedNeitherPaintsNorCrashes) {
  HWND h = makeWindow(kMainStyle, 640, 480);
  windows_.push_back(h);
  HWND button = makeButton(h, BS_PUSHBUTTON, 10, 10, 80, 30);
  ASSERT_EQ(attachTestSkin(), 0);
  pump();
  UpdateWindow(h);
  UpdateWindow(button);

  sentMessages = 0;
  HHOOK watch = SetWindowsHookExW(WH_CALLWNDPROC, countSent, nullptr, GetCurrentThreadId());
  ASSERT_NE(watch, nullptr);
  FreeLibrary(library_);  // no detach first
  library_ = nullptr;
  UnhookWindowsHookEx(watch);
  EXPECT_EQ(sentMessages, 0) << "the unload sent messages to the windows";
  RECT dirty{};
  EXPECT_FALSE(GetUpdateRect(h, &dirty, FALSE)) << "the unload invalidated the window";
  EXPECT_FALSE(GetUpdateRect(button, &dirty, FALSE)) << "the unload invalidated the button";
  ASSERT_TRUE(kitLoaded()) << "the library went while its subclasses were installed";

  SetWindowTextW(h, L"after unload");
  SendMessageW(button, BM_SETSTATE, TRUE, 0);
  SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(300, 110));
  RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  pump();
  EXPECT_TRUE(IsWindow(h));
  EXPECT_EQ(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop));

  // Taken again and detached, it lets go of itself and unloads.
  HMODULE again = LoadLibraryW((testDirectory() + L"\\SkinKit.dll").c_str());
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(detachEntry(again)(), 0);
  FreeLibrary(again);
  pump();
  EXPECT_FALSE(kitLoaded());
  EXPECT_NE(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop));
}

// A host procedure put in front of the kit's after attaching: the kit cannot
// take its own out of the chain, so it passes messages on, skins again on the
// next attach and keeps its code loaded for as long as it is there.
WNDPROC hostBelow = nullptr;
int hostMessages = 0;
constexpr UINT kHostPing = WM_APP + 7;
LRESULT CALLBACK hostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kHostPing) return ++hostMessages;
  return CallWindowProcW(hostBelow, h, m, w, l);
}

TEST_F(SkinKitTest, HostProcedureInFrontOfTheKitsSurvivesDetachAndUnload) {
  HWND h = makeWindow(kMainStyle, 640, 480);
  windows_.push_back(h);
  ASSERT_EQ(attachTestSkin(), 0);
  hostBelow = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostProc)));
  ASSERT_NE(hostBelow, nullptr);
  EXPECT_EQ(detach(), 0);
  unload();
  ASSERT_TRUE(kitLoaded()) << "the library went while its procedure was still called";

  const auto redraw = [h] {
    RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pump();
  };
  SetWindowTextW(h, L"passed on");
  redraw();
  wchar_t title[32] = {};
  GetWindowTextW(h, title, 32);
  EXPECT_STREQ(title, L"passed on");
  EXPECT_EQ(SendMessageW(h, kHostPing, 0, 0), 1);
  EXPECT_NE(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop)) << "detached, yet still skinned";

  library_ = LoadLibraryW((testDirectory() + L"\\SkinKit.dll").c_str());
  ASSERT_NE(library_, nullptr);
  attach_ = reinterpret_cast<AttachFn>(reinterpret_cast<void*>(GetProcAddress(library_, "SkinKit_AttachMemory")));
  ASSERT_EQ(attachTestSkin(), 0);
  redraw();
  EXPECT_EQ(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop)) << "not skinned again behind the host";
  EXPECT_EQ(SendMessageW(h, kHostPing, 0, 0), 2);
  EXPECT_EQ(detach(), 0);
  redraw();
  EXPECT_NE(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop));
  DestroyWindow(h);
  pump(20);
  EXPECT_TRUE(kitLoaded());
}

TEST_F(SkinKitTest, AttachRepaintDetachCyclesLeaveNoGdiObjects) {
  HWND h = makeWindow(kMainStyle, 1027, 688, L"松果堡桌面版");
  windows_.push_back(h);
  makeButton(h, BS_PUSHBUTTON | BS_MULTILINE, 8, 8, 80, 32, L"刷新");
  skinkit::Skin rounded = testSkin();
  rounded.metrics.cornerRadius = 8;
  const auto roundedBytes = skinkit::writeSkin(rounded);
  auto cycle = [&] {
    ASSERT_EQ(attachTestSkin(), 0);
    ASSERT_EQ(attach(roundedBytes), 0);
    ASSERT_EQ(adjust_(30, 10, -10), 0);
    for (int i = 0; i < 20; ++i)
      RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MessageBeep(0);
    ASSERT_EQ(detach(), 0);
    pump(20);
  };
  cycle();  // warms the system's own caches
  const long before = gdiObjectsInUse();
  for (int i = 0; i < 5; ++i) cycle();
  EXPECT_EQ(gdiObjectsInUse(), before);
}

TEST_F(SkinKitTest, AdjustHsvRecoloursTheSkinInForceWithinClampedRanges) {
  HWND h = makeWindow(kMainStyle, 640, 480);
  windows_.push_back(h);
  HWND button = makeButton(h, BS_PUSHBUTTON, 10, 10, 80, 30);
  const auto face = [button] { return clientPixel(button, 6, 6); };
  ASSERT_EQ(attachTestSkin(), 0);
  EXPECT_EQ(adjust_(0, 0, -100), 0);  // value -100: black
  pump();
  EXPECT_EQ(captionPixel(h), RGB(0, 0, 0));
  EXPECT_EQ(face(), RGB(0, 0, 0)) << "the button kept the face of the skin before";
  EXPECT_EQ(adjust_(0, 0, -1000), 0);  // clamped to -100
  pump();
  EXPECT_EQ(captionPixel(h), RGB(0, 0, 0));
  EXPECT_EQ(adjust_(120, 0, 0), 0);  // red turned by 120 degrees: green; from the original, not cumulative
  pump();
  EXPECT_EQ(captionPixel(h), RGB(0, 0xFF, 0));
  EXPECT_EQ(adjust_(0, 0, 0), 0);
  pump();
  EXPECT_EQ(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop));
  EXPECT_EQ(face(), colourOf(skinkit::Paint::ButtonFace));
  // Adjustments given at attach time work the same way.
  ASSERT_EQ(attach(testSkinBytes(), "", 0, 0, -100), 0);
  EXPECT_EQ(captionPixel(h), RGB(0, 0, 0));
}

struct {
  AttachFn attach;
  int result;
} g_call;

DWORD WINAPI detachFromOtherThread(void*) {
  g_call.result = g_call.attach(nullptr, 0, "", 0, 0, 0);
  return 0;
}

TEST_F(SkinKitTest, AnotherThreadCannotChangeTheSkinInForce) {
  HWND h = makeWindow(kMainStyle, 640, 480);
  windows_.push_back(h);
  ASSERT_EQ(attachTestSkin(), 0);
  g_call = {attach_, -1};
  HANDLE thread = CreateThread(nullptr, 0, detachFromOtherThread, nullptr, 0, nullptr);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  EXPECT_EQ(g_call.result, 51);
  pump();
  EXPECT_EQ(captionPixel(h), colourOf(skinkit::Paint::CaptionActiveTop));
}

}  // namespace
}  // namespace skinkit_test
