// Site interfaces for the embedded browser. Each interface is a small class
// that forwards IUnknown to one owner, so the control sees a single COM
// object whatever interface it holds. No IDocHostUIHandler is offered: the
// browser keeps its own context menus, drop handling and key processing.
#include "browser_site.h"

#include <new>

namespace browser::win32 {
namespace {

class SiteOwner;

class ClientSite final : public IOleClientSite {
 public:
  explicit ClientSite(SiteOwner& owner) : owner_(owner) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  // No container: the control is the only object in the host.
  STDMETHODIMP GetContainer(IOleContainer** out) override {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

 private:
  SiteOwner& owner_;
};

class InPlaceSite final : public IOleInPlaceSite {
 public:
  explicit InPlaceSite(SiteOwner& owner) : owner_(owner) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  STDMETHODIMP GetWindow(HWND* out) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                                OLEINPLACEFRAMEINFO* info) override;
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  // The host decides the control's place (it follows the host's size), so a
  // request from the control to move is acknowledged and not acted on.
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

 private:
  SiteOwner& owner_;
};

class InPlaceFrame final : public IOleInPlaceFrame {
 public:
  explicit InPlaceFrame(SiteOwner& owner) : owner_(owner) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  STDMETHODIMP GetWindow(HWND* out) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // No toolbars or menus of the control's are merged into the frame.
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }

  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  // The frame has no accelerators of its own to offer the control.
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  SiteOwner& owner_;
};

// The one COM identity behind the three interfaces above.
class SiteOwner {
 public:
  explicit SiteOwner(HWND host) : host_(host), clientSite_(*this), inPlaceSite_(*this), frame_(*this) {}

  HRESULT queryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    const struct {
      const IID& iid;
      IUnknown* object;
    } table[] = {
        {IID_IUnknown, &clientSite_},         {IID_IOleClientSite, &clientSite_}, {IID_IOleWindow, &inPlaceSite_},
        {IID_IOleInPlaceSite, &inPlaceSite_}, {IID_IOleInPlaceUIWindow, &frame_}, {IID_IOleInPlaceFrame, &frame_},
    };
    for (const auto& entry : table) {
      if (IsEqualIID(iid, entry.iid)) {
        entry.object->AddRef();
        *out = entry.object;
        return S_OK;
      }
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG addRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG release() {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HWND host() const { return host_; }
  HWND frameWindow() const { return GetAncestor(host_, GA_ROOT); }
  IOleInPlaceFrame* frame() { return &frame_; }
  IOleClientSite* clientSite() { return &clientSite_; }

 private:
  ~SiteOwner() = default;

  LONG refs_ = 1;
  HWND host_;
  ClientSite clientSite_;
  InPlaceSite inPlaceSite_;
  InPlaceFrame frame_;
};

STDMETHODIMP ClientSite::QueryInterface(REFIID iid, void** out) { return owner_.queryInterface(iid, out); }
STDMETHODIMP_(ULONG) ClientSite::AddRef() { return owner_.addRef(); }
STDMETHODIMP_(ULONG) ClientSite::Release() { return owner_.release(); }

STDMETHODIMP InPlaceSite::QueryInterface(REFIID iid, void** out) { return owner_.queryInterface(iid, out); }
STDMETHODIMP_(ULONG) InPlaceSite::AddRef() { return owner_.addRef(); }
STDMETHODIMP_(ULONG) InPlaceSite::Release() { return owner_.release(); }

STDMETHODIMP InPlaceSite::GetWindow(HWND* out) {
  if (!out) return E_POINTER;
  *out = owner_.host();
  return S_OK;
}

STDMETHODIMP InPlaceSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                           RECT* clip, OLEINPLACEFRAMEINFO* info) {
  if (!frame || !document || !position || !clip || !info) return E_POINTER;
  *frame = owner_.frame();
  (*frame)->AddRef();
  *document = nullptr;  // no separate document window: the frame is all there is
  GetClientRect(owner_.host(), position);
  *clip = *position;
  info->cb = sizeof(OLEINPLACEFRAMEINFO);
  info->fMDIApp = FALSE;
  info->hwndFrame = owner_.frameWindow();
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return S_OK;
}

STDMETHODIMP InPlaceFrame::QueryInterface(REFIID iid, void** out) { return owner_.queryInterface(iid, out); }
STDMETHODIMP_(ULONG) InPlaceFrame::AddRef() { return owner_.addRef(); }
STDMETHODIMP_(ULONG) InPlaceFrame::Release() { return owner_.release(); }

STDMETHODIMP InPlaceFrame::GetWindow(HWND* out) {
  if (!out) return E_POINTER;
  *out = owner_.frameWindow();
  return S_OK;
}

}  // namespace

HRESULT createBrowserSite(HWND host, IOleClientSite** out, std::size_t& bytesNotAllocated) {
  if (!out) return E_POINTER;
  SiteOwner* owner = new (std::nothrow) SiteOwner(host);
  *out = owner ? owner->clientSite() : nullptr;
  if (!owner) bytesNotAllocated = sizeof(SiteOwner);
  return owner ? S_OK : E_OUTOFMEMORY;
}

}  // namespace browser::win32
