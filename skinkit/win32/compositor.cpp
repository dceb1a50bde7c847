#include "compositor.h"

namespace skinkit::win {
namespace {

constexpr DWORD kNcRenderingPolicy = 2;  // DWMWA_NCRENDERING_POLICY
constexpr int kPolicyUseWindowStyle = 0, kPolicyDisabled = 1;

using SetAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

SetAttributeFn setAttribute() {
  // Loaded once and kept: a library may not be unloaded from DllMain.
  static const SetAttributeFn fn = [] {
    HMODULE dwm = ::GetModuleHandleW(L"dwmapi.dll");
    wchar_t path[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(path, MAX_PATH - 12);
    if (!dwm && length > 0 && length < MAX_PATH - 12) {
      ::lstrcatW(path, L"\\dwmapi.dll");
      dwm = ::LoadLibraryW(path);  // from the system folder only
    }
    return dwm ? reinterpret_cast<SetAttributeFn>(
                     reinterpret_cast<void*>(::GetProcAddress(dwm, "DwmSetWindowAttribute")))
               : nullptr;
  }();
  return fn;
}

}  // namespace

void useOwnFrameRendering(HWND window, bool own) {
  if (SetAttributeFn fn = setAttribute()) {
    const int policy = own ? kPolicyDisabled : kPolicyUseWindowStyle;
    fn(window, kNcRenderingPolicy, &policy, sizeof(policy));
  }
}

}  // namespace skinkit::win
