/*
 * Sets one window attribute through a function looked up in dwmapi.dll at run time. The first
 * request resolves it under a one-time initialiser, later ones reuse the stored pointer, and a
 * null pointer turns the request into nothing.
 */
#include "compositor.h"

#include "base/win32/system_library.h"

namespace skinkit::win32 {
namespace {

constexpr DWORD kNcRenderingPolicy = 2;  // DWMWA_NCRENDERING_POLICY
constexpr int kPolicyUseWindowStyle = 0, kPolicyDisabled = 1;

using SetAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

SetAttributeFn resolvedSetAttribute = nullptr;
INIT_ONCE setAttributeResolved = INIT_ONCE_STATIC_INIT;

BOOL CALLBACK resolveSetAttribute(PINIT_ONCE, PVOID, PVOID*) {
  HMODULE dwm = ::GetModuleHandleW(L"dwmapi.dll");
  if (!dwm) dwm = base::loadSystemLibrary(L"dwmapi.dll");
  if (dwm)
    resolvedSetAttribute =
        reinterpret_cast<SetAttributeFn>(reinterpret_cast<void*>(::GetProcAddress(dwm, "DwmSetWindowAttribute")));
  // TRUE even when nothing was found: FALSE would leave the one-time block open, and the lookup
  // would run again on each request.
  return TRUE;
}

SetAttributeFn setAttribute() {
  // Loaded once, on first use from whichever thread, and kept: a library may
  // not be unloaded from DllMain.
  ::InitOnceExecuteOnce(&setAttributeResolved, resolveSetAttribute, nullptr, nullptr);
  return resolvedSetAttribute;
}

}  // namespace

void useOwnFrameRendering(HWND window, bool own) {
  if (SetAttributeFn fn = setAttribute()) {
    const int policy = own ? kPolicyDisabled : kPolicyUseWindowStyle;
    fn(window, kNcRenderingPolicy, &policy, sizeof(policy));
  }
}

}  // namespace skinkit::win32
