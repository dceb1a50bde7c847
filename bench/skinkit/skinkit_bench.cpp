// Prints what the skin kit costs: attaching skin 10, one full repaint of a
// skinned 1027 x 688 window with a button against the same window unskinned,
// the memory and GDI objects that attaching adds, and GDI growth over 1,000
// repaints. Goals: repaint ratio at most 0.80, no GDI growth.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/process_resources.h"

namespace {

using AttachFn = int(__stdcall*)(const void*, int, const char*, int, int, int);

std::vector<std::uint8_t> readNextToExe(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring full(path);
  return harness::readFileBytes(full.substr(0, full.find_last_of(L'\\') + 1) + name);
}

double nowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// GDI objects in use. Where GetGuiResources says nothing (Wine), counted as
// the handle slots that are no longer free: only differences mean anything.
bool g_gdiProbed = false;
long gdiObjects() { return harness::gdiObjectsInUse(&g_gdiProbed); }

SIZE_T privateBytes() {
  struct Counters {
    DWORD cb, pageFaults;
    SIZE_T peakWorkingSet, workingSet, quotaPeakPaged, quotaPaged, quotaPeakNonPaged, quotaNonPaged, pagefile,
        peakPagefile, privateUsage;
  } counters{};
  counters.cb = sizeof(counters);
  using Fn = BOOL(WINAPI*)(HANDLE, void*, DWORD);
  static auto query = reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "K32GetProcessMemoryInfo")));
  if (!query || !query(GetCurrentProcess(), &counters, sizeof(counters))) return 0;
  return counters.privateUsage ? counters.privateUsage : counters.pagefile;
}

constexpr UINT kFullRepaint = RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN;

// Time of one repaint with these flags (by default the full one: window
// frame and children included): the best of several batches, so that other
// work on the machine does not count.
double repaintMs(HWND window, int rounds, UINT flags = kFullRepaint) {
  for (int i = 0; i < 10; ++i) RedrawWindow(window, nullptr, nullptr, flags);
  GdiFlush();
  constexpr int kBatches = 8;
  double best = 1e9;
  for (int batch = 0; batch < kBatches; ++batch) {
    const double start = nowMs();
    for (int i = 0; i < rounds / kBatches; ++i) RedrawWindow(window, nullptr, nullptr, flags);
    GdiFlush();
    const double each = (nowMs() - start) / (rounds / kBatches);
    if (each < best) best = each;
  }
  return best;
}

struct Breakdown {
  double frame, button;
};
Breakdown breakdown(HWND window, HWND button, int rounds) {
  return {repaintMs(window, rounds, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN),
          repaintMs(button, rounds, RDW_INVALIDATE | RDW_UPDATENOW)};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Skin 10 unless another skin file next to the benchmark is named.
  const std::vector<std::uint8_t> skin = readNextToExe(argc > 1 ? argv[1] : L"skin-10.skn");
  HMODULE kit = LoadLibraryW(L"SkinKit.dll");
  auto attach = kit ? reinterpret_cast<AttachFn>(reinterpret_cast<void*>(GetProcAddress(kit, "SkinKit_AttachMemory")))
                    : nullptr;
  if (!attach || skin.empty()) {
    std::printf("SkinKit.dll or skin-10.skn missing next to the benchmark\n");
    return 1;
  }

  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"SkinKitBench";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, L"SkinKitBench", L"松果堡桌面版",
                                WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 1027, 688, nullptr,
                                nullptr, nullptr, nullptr);
  HWND button = CreateWindowExW(0, L"Button", L"刷新", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_MULTILINE, 8, 8, 80, 32, window,
                  nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  UpdateWindow(window);
  pump();

  const int rounds = 240;
  const double plain = repaintMs(window, rounds);
  const Breakdown plainParts = breakdown(window, button, rounds);
  const long gdiBefore = gdiObjects();
  const SIZE_T memoryBefore = privateBytes();

  double start = nowMs();
  const int result = attach(skin.data(), static_cast<int>(skin.size()), "", 0, 0, 0);
  const double firstAttach = nowMs() - start;
  pump();
  if (result != 0) {
    std::printf("attach failed with code %d\n", result);
    return 1;
  }
  const double skinned = repaintMs(window, rounds);
  const Breakdown skinnedParts = breakdown(window, button, rounds);
  const long gdiAttached = gdiObjects();
  const SIZE_T memoryAttached = privateBytes();

  // Replacing the skin in force: the cost of a later attach.
  const int reattachRounds = 50;
  start = nowMs();
  for (int i = 0; i < reattachRounds; ++i) attach(skin.data(), static_cast<int>(skin.size()), "", 0, 0, 0);
  const double reattach = (nowMs() - start) / reattachRounds;
  pump();

  const long gdiBeforeLoop = gdiObjects();
  for (int i = 0; i < 1000; ++i)
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  pump();
  const long gdiAfterLoop = gdiObjects();

  attach(nullptr, 0, "", 0, 0, 0);
  pump();
  const long gdiDetached = gdiObjects();
  // Leaks per attach/detach cycle show as growth here; the first cycle may
  // warm caches of the system's own (device contexts for the window).
  for (int i = 0; i < 20; ++i) {
    attach(skin.data(), static_cast<int>(skin.size()), "", 0, 0, 0);
    pump();
    RedrawWindow(window, nullptr, nullptr, kFullRepaint);
    attach(nullptr, 0, "", 0, 0, 0);
    pump();
  }
  const long gdiCycled = gdiObjects();

  std::printf("skin: %u bytes\n", static_cast<unsigned>(skin.size()));
  std::printf("attach (first, with hook and subclassing): %.3f ms\n", firstAttach);
  std::printf("attach (replacing the skin in force):      %.3f ms\n", reattach);
  std::printf("full repaint unskinned: %.3f ms\n", plain);
  std::printf("full repaint skinned:   %.3f ms\n", skinned);
  std::printf("  window alone (frame, client): %.3f ms unskinned, %.3f ms skinned\n", plainParts.frame,
              skinnedParts.frame);
  std::printf("  button alone:                 %.3f ms unskinned, %.3f ms skinned\n", plainParts.button,
              skinnedParts.button);
  std::printf("ratio skinned/unskinned: %.2f (goal <= 0.80)\n", plain > 0 ? skinned / plain : 0.0);
  std::printf("private memory added by attaching: %ld KiB\n",
              static_cast<long>((static_cast<long long>(memoryAttached) - static_cast<long long>(memoryBefore)) / 1024));
  if (g_gdiProbed) std::printf("GDI objects counted from free handle slots (GetGuiResources gives 0 here)\n");
  std::printf("GDI objects added by attaching: %ld\n", gdiAttached - gdiBefore);
  std::printf("GDI growth over 1,000 repaints: %ld (goal 0)\n", gdiAfterLoop - gdiBeforeLoop);
  std::printf("GDI objects left after detaching: %ld\n", gdiDetached - gdiBefore);
  std::printf("GDI growth over 20 more attach/detach cycles: %ld (goal 0)\n", gdiCycled - gdiDetached);
  DestroyWindow(window);
  FreeLibrary(kit);
  return 0;
}
