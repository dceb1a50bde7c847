#include "browser/win32/game_browser_pane.h"

#include <exdisp.h>
#include <oleauto.h>

#include <climits>
#include <new>

#include "browser_site.h"

namespace browser::win32 {
namespace {

constexpr wchar_t kHostClassName[] = L"PinefortBrowserHost";

HINSTANCE moduleInstance() { return GetModuleHandleW(nullptr); }

bool registerHostClass(WNDPROC windowProc) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(moduleInstance(), kHostClassName, &existing)) return true;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = moduleInstance();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kHostClassName;
  return RegisterClassExW(&wc) != 0;
}

HRESULT createSystemBrowser(IOleObject** out) {
  return CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                          reinterpret_cast<void**>(out));
}

// The stored address is in the system code page; the browser wants UTF-16.
// On null, `failure` names the request when it was memory that ran out.
BSTR addressToBstr(const std::string& address, PaneFailure& failure) {
  if (address.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  const int length = static_cast<int>(address.size());
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, address.data(), length, nullptr, 0);
  if (wideLength <= 0) return nullptr;
  BSTR wide = SysAllocStringLen(nullptr, static_cast<UINT>(wideLength));
  if (!wide) {
    // The length prefix, the text and its terminator.
    failure.bytesNotAllocated = sizeof(UINT) + (static_cast<std::size_t>(wideLength) + 1) * sizeof(OLECHAR);
    return nullptr;
  }
  MultiByteToWideChar(CP_ACP, 0, address.data(), length, wide, wideLength);
  return wide;
}

VARIANT_BOOL toVariantBool(std::int32_t value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

bool isSameOrInside(HWND outer, HWND window) { return window && (window == outer || IsChild(outer, window)); }

}  // namespace

GameBrowserPane* GameBrowserPane::create(HWND parent, const RECT& place, int id, const PaneSettings& settings,
                                         BrowserFactory factory, PaneFailure* failure) {
  PaneFailure ignored;
  PaneFailure& why = failure ? *failure : ignored;
  why = PaneFailure{};
  auto* pane = new (std::nothrow) GameBrowserPane(settings);
  if (!pane) {
    why.bytesNotAllocated = sizeof(GameBrowserPane);
    return nullptr;
  }
  HWND window = nullptr;
  if (registerHostClass(&GameBrowserPane::windowProcThunk))
    window = CreateWindowExW(0, kHostClassName, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), moduleInstance(), pane);
  if (!window) {
    delete pane;  // never handed to a window, so still ours
    return nullptr;
  }

  // From here the window owns the pane: destroying the window deletes it.
  pane->ownedByWindow_ = true;
  if (!pane->embedBrowser(factory ? factory : &createSystemBrowser, why) || !pane->applySettings(why)) {
    DestroyWindow(window);
    return nullptr;
  }
  return pane;
}

GameBrowserPane::GameBrowserPane(const PaneSettings& settings) : settings_(settings) {}

GameBrowserPane::~GameBrowserPane() { closeBrowser(); }

void GameBrowserPane::refresh() {
  if (webBrowser_) webBrowser_->Refresh();
}

// Binds the pane to its window when the window is first created; afterwards
// every message goes to the pane found in the window's user data.
LRESULT CALLBACK GameBrowserPane::windowProcThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* pane = static_cast<GameBrowserPane*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    pane->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pane));
  }
  auto* pane = reinterpret_cast<GameBrowserPane*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return pane ? pane->windowProc(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT GameBrowserPane::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: return onSize();
    case WM_SETFOCUS: return onSetFocus();
    case WM_DESTROY: return onDestroy();
    case WM_NCDESTROY: return onNcDestroy();
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT GameBrowserPane::onSize() {
  fitBrowserToHost();
  return 0;
}

LRESULT GameBrowserPane::onSetFocus() {
  focusBrowser();
  return 0;
}

// The control is closed while its own windows still exist below the host.
LRESULT GameBrowserPane::onDestroy() {
  closeBrowser();
  return 0;
}

LRESULT GameBrowserPane::onNcDestroy() {
  HWND window = window_;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  window_ = nullptr;
  if (ownedByWindow_) delete this;
  return DefWindowProcW(window, WM_NCDESTROY, 0, 0);
}

bool GameBrowserPane::embedBrowser(BrowserFactory factory, PaneFailure& failure) {
  if (FAILED(createBrowserSite(window_, site_.put(), failure.bytesNotAllocated))) return false;
  if (FAILED(factory(browser_.put())) || !browser_) return false;
  if (FAILED(browser_->SetClientSite(site_.get()))) return false;

  // In-place activation makes the control's window, visible, over the whole
  // client area (the site reports that area), without taking the focus.
  RECT client;
  GetClientRect(window_, &client);
  if (FAILED(browser_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.get(), 0, window_, &client))) return false;
  return SUCCEEDED(browser_->QueryInterface(IID_IWebBrowser2, webBrowser_.putVoid())) && webBrowser_;
}

// The browser's results are not examined; only an address that cannot be
// converted (memory ran out) stops the pane.
bool GameBrowserPane::applySettings(PaneFailure& failure) {
  webBrowser_->put_Offline(toVariantBool(settings_.offline));
  webBrowser_->put_Silent(toVariantBool(settings_.silent));

  VARIANT zoom;
  VariantInit(&zoom);
  zoom.vt = VT_I4;
  zoom.lVal = clampTextSize(settings_.textSize);
  webBrowser_->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &zoom, nullptr);

  if (settings_.address.empty()) return true;
  BSTR address = addressToBstr(settings_.address, failure);
  if (!address) return false;
  VARIANT none;  // flags, target frame, post data and headers: all absent
  VariantInit(&none);
  webBrowser_->Navigate(address, &none, &none, &none, &none);
  SysFreeString(address);
  return true;
}

void GameBrowserPane::fitBrowserToHost() {
  base::ComPtr<IOleInPlaceObject> inPlace;
  if (!browser_ || FAILED(browser_->QueryInterface(IID_IOleInPlaceObject, inPlace.putVoid())) || !inPlace) return;
  RECT client;
  GetClientRect(window_, &client);
  inPlace->SetObjectRects(&client, &client);
}

// UI activation lets the control take part in focus; then the focus moves to
// the control's window unless the control has already put it somewhere inside.
void GameBrowserPane::focusBrowser() {
  base::ComPtr<IOleInPlaceObject> inPlace;
  if (!browser_ || FAILED(browser_->QueryInterface(IID_IOleInPlaceObject, inPlace.putVoid())) || !inPlace) return;
  RECT client;
  GetClientRect(window_, &client);
  browser_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_.get(), 0, window_, &client);

  HWND control = nullptr;
  if (FAILED(inPlace->GetWindow(&control)) || !control) return;
  if (!isSameOrInside(control, GetFocus())) SetFocus(control);
}

// Teardown order the control expects from its container: leave in-place
// activation, drop the site, close, then let go of the object.
void GameBrowserPane::closeBrowser() {
  webBrowser_.reset();
  if (browser_) {
    base::ComPtr<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(browser_->QueryInterface(IID_IOleInPlaceObject, inPlace.putVoid())) && inPlace)
      inPlace->InPlaceDeactivate();
    inPlace.reset();
    browser_->SetClientSite(nullptr);
    browser_->Close(OLECLOSE_NOSAVE);
    browser_.reset();
  }
  site_.reset();
}

}  // namespace browser::win32
