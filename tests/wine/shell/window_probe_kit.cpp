// A stand-in kit library that looks at the program's windows from inside the
// process, at the moment the program hands it the skin: the created event,
// with the window still hidden. It writes what it saw, one "name=value" line
// each, as UTF-16 to window-probe.txt in the current directory (the program
// folder). Font and icon handles cannot be read from another process, so this
// is where the tests see them.
#include <windows.h>

#include <string>

namespace {

void line(std::wstring& out, const wchar_t* name, const std::wstring& value) {
  out += name;
  out += L'=';
  out += value;
  out += L'\n';
}
void line(std::wstring& out, const wchar_t* name, long value) { line(out, name, std::to_wstring(value)); }

void describeFont(std::wstring& out, const wchar_t* prefix, HWND window) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  const bool ok = font && GetObjectW(font, sizeof(lf), &lf) == sizeof(lf);
  std::wstring p = prefix;
  line(out, (p + L"_font_face").c_str(), ok ? lf.lfFaceName : L"");
  line(out, (p + L"_font_height").c_str(), lf.lfHeight);
  line(out, (p + L"_font_weight").c_str(), lf.lfWeight);
  line(out, (p + L"_font_italic").c_str(), lf.lfItalic);
  line(out, (p + L"_font_charset").c_str(), lf.lfCharSet);
  line(out, (p + L"_font_is_default_gui").c_str(), font == GetStockObject(DEFAULT_GUI_FONT));
}

void describeIcon(std::wstring& out, const wchar_t* name, HICON icon) {
  ICONINFO info{};
  BITMAP colour{};
  if (icon && GetIconInfo(icon, &info)) {
    if (info.hbmColor) GetObjectW(info.hbmColor, sizeof(colour), &colour);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  line(out, name, std::to_wstring(colour.bmWidth) + L"x" + std::to_wstring(colour.bmHeight) + L"x" +
                      std::to_wstring(colour.bmBitsPixel));
}

BOOL CALLBACK matchMainWindow(HWND w, LPARAM p) {
  wchar_t name[64];
  GetClassNameW(w, name, 64);
  if (lstrcmpW(name, L"PinefortMainWindow") != 0) return TRUE;
  *reinterpret_cast<HWND*>(p) = w;
  return FALSE;
}

HWND findMainWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), matchMainWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

extern "C" __declspec(dllexport) int __stdcall SkinKit_AttachMemory(const void*, int, const char*, int, int, int) {
  std::wstring out;
  HWND main = findMainWindow();
  line(out, L"main_found", main != nullptr);
  if (main) {
    line(out, L"main_visible", IsWindowVisible(main) != FALSE);
    line(out, L"main_background", static_cast<long>(GetClassLongPtrW(main, GCLP_HBRBACKGROUND)));
    HICON big = reinterpret_cast<HICON>(SendMessageW(main, WM_GETICON, ICON_BIG, 0));
    HICON small = reinterpret_cast<HICON>(SendMessageW(main, WM_GETICON, ICON_SMALL, 0));
    line(out, L"icons_same", big != nullptr && big == small);
    describeIcon(out, L"icon_big", big);
    describeIcon(out, L"class_icon_small", reinterpret_cast<HICON>(GetClassLongPtrW(main, GCLP_HICONSM)));
    describeFont(out, L"main", main);
    HWND button = GetWindow(main, GW_CHILD);
    HWND pane = button ? GetWindow(button, GW_HWNDNEXT) : nullptr;
    // The style bit: IsWindowVisible is false for anything inside a hidden window.
    line(out, L"button_visible", button && (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE));
    line(out, L"pane_visible", pane && (GetWindowLongW(pane, GWL_STYLE) & WS_VISIBLE));
    if (button) describeFont(out, L"button", button);
    if (pane) line(out, L"pane_class_style", static_cast<long>(GetClassLongPtrW(pane, GCL_STYLE)));
    if (pane) line(out, L"pane_background", static_cast<long>(GetClassLongPtrW(pane, GCLP_HBRBACKGROUND)));
    if (pane)
      line(out, L"pane_cursor_is_arrow",
           reinterpret_cast<HCURSOR>(GetClassLongPtrW(pane, GCLP_HCURSOR)) == LoadCursorW(nullptr, IDC_ARROW));
  }
  HANDLE file = CreateFileW(L"window-probe.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, out.data(), static_cast<DWORD>(out.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
  }
  return 0;
}
