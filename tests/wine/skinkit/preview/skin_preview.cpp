// Renders a preview of one skin for the gallery: a sample window with a
// caption, push buttons in several states, a label and a message box, all
// skinned by SkinKit.dll, composed from the windows' own pixels into a BMP.
// Usage: skin_preview.exe <skin file> <output.bmp>
//        skin_preview.exe <skin file> --hold [--inactive]
// --hold shows the window alone, without the label and check box, until it
// is closed or a minute has passed, for the cross-check against the native
// twin (tests/gtk/skin_preview_gtk.cpp); --inactive gives the focus to a
// second window.
// Exit codes: 0 written, 2 usage, 3 library or skin missing, 4 attach failed,
// 6 nothing captured.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/process_resources.h"

namespace {

using AttachFn = int(__stdcall*)(const void*, int, const char*, int, int, int);

struct Preview {
  HWND window = nullptr;
  std::wstring output;
  bool written = false;
} g_preview;


// Copies a window's own pixels (frame and children included, as its surface
// holds them) to `dc`, shaped by its window region when it has one.
void drawWindow(HDC dc, HWND window, const RECT& area) {
  RECT r{};
  GetWindowRect(window, &r);
  const int x = r.left - area.left, y = r.top - area.top;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(window, region) != ERROR) {
    OffsetRgn(region, x, y);
    SelectClipRgn(dc, region);
  }
  HDC source = GetWindowDC(window);
  BitBlt(dc, x, y, r.right - r.left, r.bottom - r.top, source, 0, 0, SRCCOPY);
  ReleaseDC(window, source);
  SelectClipRgn(dc, nullptr);
  DeleteObject(region);
}

// The window with the message box over it, on a plain backdrop, as a BMP.
bool writeBitmap(const std::wstring& path, HWND window, HWND box, const RECT& area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  HDC memory = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all{0, 0, w, h};
  HBRUSH backdrop = CreateSolidBrush(RGB(0x3a, 0x4a, 0x5a));
  FillRect(memory, &all, backdrop);
  DeleteObject(backdrop);
  drawWindow(memory, window, area);
  drawWindow(memory, box, area);
  GdiFlush();
  const DWORD stride = ((w * 3 + 3) & ~3), size = stride * h;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
  file.bfSize = file.bfOffBits + size;
  bool ok = false;
  HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    ok = WriteFile(out, &file, sizeof(file), &written, nullptr) &&
         WriteFile(out, &info.bmiHeader, sizeof(info.bmiHeader), &written, nullptr) &&
         WriteFile(out, bits, size, &written, nullptr);
    CloseHandle(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return ok;
}

BOOL CALLBACK findBox(HWND h, LPARAM result) {
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  if (lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(h)) {
    *reinterpret_cast<HWND*>(result) = h;
    return FALSE;
  }
  return TRUE;
}

// Inside the message box's loop: capture the window and the box, then close it.
void CALLBACK capture(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&box));
  // Moved over the window on one tick, captured on the next (painted by then).
  static int ticks = 0;
  if (!box) return;
  if (++ticks == 1) {
    RECT owner{};
    GetWindowRect(g_preview.window, &owner);
    SetWindowPos(box, HWND_TOP, owner.left + 150, owner.top + 150, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  KillTimer(nullptr, id);
  RECT w{}, b{};
  GetWindowRect(g_preview.window, &w);
  GetWindowRect(box, &b);
  UnionRect(&w, &w, &b);
  InflateRect(&w, 8, 8);
  g_preview.written = writeBitmap(g_preview.output, g_preview.window, box, w);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

LRESULT CALLBACK windowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DESTROY && h == g_preview.window) PostQuitMessage(0);
  return DefWindowProcW(h, m, w, l);
}

// The held window: shown until closed, or for a minute.
int hold(HWND window, bool inactive) {
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  if (inactive) {
    HWND other = CreateWindowExW(0, L"SkinPreview", L"other", WS_OVERLAPPEDWINDOW, 40, 500, 120, 80, nullptr,
                                 nullptr, nullptr, nullptr);
    ShowWindow(other, SW_SHOW);
    SetForegroundWindow(other);
  }
  SetTimer(window, 1, 60000, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == window) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

HWND child(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h, HWND parent) {
  HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr, nullptr);
  SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return c;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: skin_preview <skin file> <output.bmp>\n");
    return 2;
  }
  g_preview.output = argv[2];
  const bool held = std::wstring(argv[2]) == L"--hold";
  const bool inactive = argc > 3 && std::wstring(argv[3]) == L"--inactive";
  const std::vector<std::uint8_t> skin = harness::readFileBytes(argv[1]);
  HMODULE kit = LoadLibraryW(L"SkinKit.dll");
  auto attach = kit ? reinterpret_cast<AttachFn>(reinterpret_cast<void*>(GetProcAddress(kit, "SkinKit_AttachMemory")))
                    : nullptr;
  if (!attach || skin.empty()) return 3;

  WNDCLASSW wc{};
  wc.lpfnWndProc = windowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"SkinPreview";
  RegisterClassW(&wc);
  // Held, the window has the native client's buttons: minimise and close.
  const DWORD style = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | (held ? 0 : WS_MAXIMIZEBOX);
  HWND window = CreateWindowExW(0, L"SkinPreview", L"松果堡桌面版", style, 40, 40, 420, 250, nullptr, nullptr,
                                nullptr, nullptr);
  g_preview.window = window;
  child(L"Button", L"刷新", BS_PUSHBUTTON, 12, 12, 80, 32, window);
  child(L"Button", L"确定", BS_DEFPUSHBUTTON, 100, 12, 80, 32, window);
  HWND disabled = child(L"Button", L"不可用", BS_PUSHBUTTON, 188, 12, 80, 32, window);
  EnableWindow(disabled, FALSE);
  if (!held) {
    child(L"Static", L"松果堡 skin preview: caption, buttons, text.", SS_LEFT, 12, 60, 380, 20, window);
    child(L"Button", L"Remember me", BS_AUTOCHECKBOX, 12, 88, 200, 20, window);
  }

  const int result = attach(skin.data(), static_cast<int>(skin.size()), "", 0, 0, 0);
  if (result != 0) {
    std::fprintf(stderr, "attach failed: %d\n", result);
    return 4;
  }
  if (held) {
    const int status = hold(window, inactive);
    if (IsWindow(window)) DestroyWindow(window);
    FreeLibrary(kit);
    return status;
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  SetTimer(nullptr, 0, 250, capture);
  MessageBoxW(window, L"运行时错误: the game page could not be reached.", L"松果堡", MB_OK | MB_ICONERROR);
  DestroyWindow(window);
  FreeLibrary(kit);
  return g_preview.written ? 0 : 6;
}
