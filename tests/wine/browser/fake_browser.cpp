/*
 * Implements a scripted browser control that logs calls as text and does only as much real work as
 * a pane can observe. setNextFake picks the object and fakeFactory hands it out with one
 * reference; SetClientSite then stores the site, and DoVerb asks that caller's site for a host
 * window and place and creates a child window there. SetObjectRects moves the window, and Close or
 * the destructor destroys it. Tests read the log, the recorded place and the reference count
 * afterwards.
 */
#include "fake_browser.h"

#include <algorithm>

namespace browser_test {
namespace {

// Not owned and not cleared after use: each fakeFactory call returns the same fake until
// setNextFake changes it.
FakeBrowser* g_nextFake = nullptr;

// Tells a null pointer from an empty VARIANT; other types appear by number, so a VT_I4 gives
// "vt3".
std::string describeOptional(const VARIANT* v) {
  if (!v) return "absent";
  if (v->vt == VT_EMPTY) return "empty";
  return "vt" + std::to_string(v->vt);
}

std::string rectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace

// Cleans up whatever the pane left behind, a window without Close or a site that was never reset
// to null.
FakeBrowser::~FakeBrowser() {
  if (window_) DestroyWindow(window_);
  if (site_) site_->Release();
}

int FakeBrowser::count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The class inherits IUnknown through three bases, so each answer needs a cast to a definite one.
// IUnknown is answered through IOleObject each time, which keeps the object's COM identity the
// same.
STDMETHODIMP FakeBrowser::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject))
    *out = static_cast<IOleObject*>(this);
  else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject))
    *out = static_cast<IOleInPlaceObject*>(this);
  else if (offersWebBrowser2 && (IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IWebBrowser) ||
                                 IsEqualIID(iid, IID_IWebBrowserApp) || IsEqualIID(iid, IID_IWebBrowser2)))
    *out = static_cast<IWebBrowser2*>(this);
  if (!*out) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

STDMETHODIMP FakeBrowser::SetClientSite(IOleClientSite* site) {
  calls.push_back(site ? "SetClientSite(site)" : "SetClientSite(null)");
  // The new site is referenced before the old one is released, so setting the same site again
  // cannot drop its last reference.
  if (site) site->AddRef();
  if (site_) site_->Release();
  site_ = site;
  return S_OK;
}

STDMETHODIMP FakeBrowser::GetClientSite(IOleClientSite** out) {
  if (!out) return E_POINTER;
  *out = site_;
  if (site_) site_->AddRef();
  return S_OK;
}

// Clearing window_ makes a second Close harmless; it is logged again but destroys nothing. The
// site stays held.
STDMETHODIMP FakeBrowser::Close(DWORD saveOption) {
  calls.push_back("Close(" + std::to_string(saveOption) + ")");
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
  return S_OK;
}

// Activation asks the site where to go, as the real control does, and makes
// the control's window there.
STDMETHODIMP FakeBrowser::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT) {
  calls.push_back("DoVerb(" + std::to_string(verb) + ")");
  // A repeated verb with the window already there returns the preset result and creates no second
  // window.
  if (FAILED(doVerbResult) || window_ || !site) return doVerbResult;

  IOleInPlaceSite* inPlace = nullptr;
  if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) return E_FAIL;
  inPlace->GetWindow(&hostFromSite);
  IOleInPlaceFrame* frame = nullptr;
  IOleInPlaceUIWindow* document = nullptr;
  RECT clip{};
  OLEINPLACEFRAMEINFO info{};
  info.cb = sizeof(info);
  if (SUCCEEDED(inPlace->GetWindowContext(&frame, &document, &placeFromSite, &clip, &info))) {
    // GetWindowContext hands out both interfaces with a reference of their own, which has to be
    // given back here.
    if (frame) frame->Release();
    if (document) document->Release();
  }
  inPlace->Release();
  // The place is given by edges, the window by size: left 8 and right 1016 make a width of 1008.
  window_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, placeFromSite.left, placeFromSite.top,
                            placeFromSite.right - placeFromSite.left, placeFromSite.bottom - placeFromSite.top,
                            hostFromSite, nullptr, nullptr, nullptr);
  return S_OK;
}

STDMETHODIMP FakeBrowser::GetWindow(HWND* out) {
  if (!out) return E_POINTER;
  *out = window_;
  return window_ ? S_OK : E_FAIL;
}

STDMETHODIMP FakeBrowser::InPlaceDeactivate() { return record("InPlaceDeactivate"); }
STDMETHODIMP FakeBrowser::UIDeactivate() { return record("UIDeactivate"); }

STDMETHODIMP FakeBrowser::SetObjectRects(LPCRECT position, LPCRECT clip) {
  calls.push_back("SetObjectRects(" + (position ? rectText(*position) : "null") + "|" +
                  (clip ? rectText(*clip) : "null") + ")");
  // Before activation there is no window to move, so the call is only logged.
  if (window_ && position)
    SetWindowPos(window_, nullptr, position->left, position->top, position->right - position->left,
                 position->bottom - position->top, SWP_NOZORDER | SWP_NOACTIVATE);
  return S_OK;
}

STDMETHODIMP FakeBrowser::Navigate(BSTR url, VARIANT* flags, VARIANT* frame, VARIANT* postData, VARIANT* headers) {
  // A null BSTR counts as an empty string, and the stored length is used so that embedded zeros
  // are kept.
  navigatedUrl.assign(url ? url : L"", url ? SysStringLen(url) : 0);
  const auto none = [](VARIANT* v) { return describeOptional(v) == "absent" || describeOptional(v) == "empty"; };
  // Four absent or empty arguments give "Navigate(no options)"; one flag of type VT_I4 with the
  // rest empty gives "Navigate(vt3,empty,empty,empty)".
  calls.push_back(std::string("Navigate(") + (none(flags) && none(frame) && none(postData) && none(headers)
                                                  ? "no options"
                                                  : describeOptional(flags) + "," + describeOptional(frame) + "," +
                                                        describeOptional(postData) + "," + describeOptional(headers)) +
                  ")");
  return S_OK;
}

STDMETHODIMP FakeBrowser::ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) {
  // Only a VT_I4 input is logged with its value, as in "I4:2"; other types show just their number.
  std::string value = !in ? "no input" : in->vt == VT_I4 ? "I4:" + std::to_string(in->lVal) : "vt" + std::to_string(in->vt);
  calls.push_back("ExecWB(" + std::to_string(command) + "," + std::to_string(option) + "," + value + "," +
                  (out ? "output" : "no output") + ")");
  return S_OK;
}

void setNextFake(FakeBrowser* fake) { g_nextFake = fake; }

// The caller gets a reference of its own and has to release it.
HRESULT fakeFactory(IOleObject** out) {
  if (!out || !g_nextFake) return E_FAIL;
  *out = static_cast<IOleObject*>(g_nextFake);
  (*out)->AddRef();
  return S_OK;
}

// Fails the way COM does for a class that is not registered, with the output set to null.
HRESULT failingFactory(IOleObject** out) {
  if (out) *out = nullptr;
  return REGDB_E_CLASSNOTREG;
}

}  // namespace browser_test
