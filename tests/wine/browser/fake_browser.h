// A browser object of the tests' own that stands in for the WebBrowser
// control: it records what the pane asks of it and, like the real control,
// holds the client site it is given and makes a child window in the host.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <ole2.h>

#include <string>
#include <vector>

namespace browser_test {

// The test owns this object, on the stack or otherwise, and it has to outlive each pointer handed
// out, because Release never deletes it. That lets a test look at calls and refs() after the pane
// is gone. One count serves all three interface bases.
class FakeBrowser final : public IOleObject, public IOleInPlaceObject, public IWebBrowser2 {
 public:
  FakeBrowser() = default;
  ~FakeBrowser();

  // What the pane did, one entry per call, in order.
  std::vector<std::string> calls;
  // The address of the latest Navigate; the log entry for that call describes only the options.
  std::wstring navigatedUrl;
  RECT placeFromSite{};  // the place the site reported at in-place activation
  // The window the site named during activation, which becomes the parent of the control's window.
  HWND hostFromSite = nullptr;

  // Knobs for failure cases.
  bool offersWebBrowser2 = true;
  // A failure code makes DoVerb return it at once, before the site is asked for anything or a
  // window is made.
  HRESULT doVerbResult = S_OK;

  // Starts at 0 and is back at 0 once each reference taken has been released, so a leak shows as a
  // positive number.
  LONG refs() const { return refs_; }
  // Stays true after Close; only SetClientSite(null) lets the site go.
  bool holdsSite() const { return site_ != nullptr; }
  // Null before a successful DoVerb and again after Close.
  HWND controlWindow() const { return window_; }
  // Compares whole entries with their arguments, so count("Close(1)") does not include "Close(0)".
  int count(const std::string& call) const;

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  // Reaching 0 has no effect beyond the number itself.
  STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(InterlockedDecrement(&refs_)); }

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override;
  // A returned site carries a new reference for the caller; with no site set, the result is null
  // and still S_OK.
  STDMETHODIMP GetClientSite(IOleClientSite** out) override;
  // Succeeds without a log entry, so a test that compares the whole log does not see this call.
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD saveOption) override;
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  // Methods that return E_NOTIMPL leave their output untouched and are not logged, so a caller has
  // to go by the result alone.
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  // The parent and place arguments are ignored; the window goes where the site says, so a site
  // that reports wrongly shows up in the test.
  STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT place) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return E_NOTIMPL; }
  STDMETHODIMP IsUpToDate() override { return E_NOTIMPL; }
  STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND* out) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // Logged only: the control's window stays until Close or the destructor.
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override;
  // Either rectangle may be null and is then logged as "null"; the clip is logged but not applied.
  STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Calls by name or dispatch id are not supported, so a caller has to use the IWebBrowser2
  // methods directly.
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IWebBrowser
  STDMETHODIMP GoBack() override { return record("GoBack"); }
  STDMETHODIMP GoForward() override { return record("GoForward"); }
  STDMETHODIMP GoHome() override { return record("GoHome"); }
  STDMETHODIMP GoSearch() override { return record("GoSearch"); }
  STDMETHODIMP Navigate(BSTR url, VARIANT* flags, VARIANT* frame, VARIANT* postData, VARIANT* headers) override;
  // Refresh and Refresh2 have different entries, so a test can tell which one was used.
  STDMETHODIMP Refresh() override { return record("Refresh"); }
  STDMETHODIMP Refresh2(VARIANT*) override { return record("Refresh2"); }
  STDMETHODIMP Stop() override { return record("Stop"); }
  STDMETHODIMP get_Application(IDispatch**) override { return E_NOTIMPL; }
  STDMETHODIMP get_Parent(IDispatch**) override { return E_NOTIMPL; }
  STDMETHODIMP get_Container(IDispatch**) override { return E_NOTIMPL; }
  STDMETHODIMP get_Document(IDispatch**) override { return E_NOTIMPL; }
  STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP get_Type(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP get_Left(LONG*) override { return E_NOTIMPL; }
  // Logs the name without the value, as most setters here do; the fake keeps no property state to
  // read back.
  STDMETHODIMP put_Left(LONG) override { return record("put_Left"); }
  STDMETHODIMP get_Top(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP put_Top(LONG) override { return record("put_Top"); }
  STDMETHODIMP get_Width(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP put_Width(LONG) override { return record("put_Width"); }
  STDMETHODIMP get_Height(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP put_Height(LONG) override { return record("put_Height"); }
  STDMETHODIMP get_LocationName(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP get_LocationURL(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP get_Busy(VARIANT_BOOL*) override { return E_NOTIMPL; }

  // IWebBrowserApp
  STDMETHODIMP Quit() override { return record("Quit"); }
  STDMETHODIMP ClientToWindow(int*, int*) override { return E_NOTIMPL; }
  STDMETHODIMP PutProperty(BSTR, VARIANT) override { return record("PutProperty"); }
  STDMETHODIMP GetProperty(BSTR, VARIANT*) override { return E_NOTIMPL; }
  STDMETHODIMP get_Name(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP get_HWND(SHANDLE_PTR*) override { return E_NOTIMPL; }
  STDMETHODIMP get_FullName(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP get_Path(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP put_Visible(VARIANT_BOOL) override { return record("put_Visible"); }
  STDMETHODIMP get_StatusBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP put_StatusBar(VARIANT_BOOL) override { return record("put_StatusBar"); }
  STDMETHODIMP get_StatusText(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP put_StatusText(BSTR) override { return record("put_StatusText"); }
  STDMETHODIMP get_ToolBar(int*) override { return E_NOTIMPL; }
  STDMETHODIMP put_ToolBar(int) override { return record("put_ToolBar"); }
  STDMETHODIMP get_MenuBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP put_MenuBar(VARIANT_BOOL) override { return record("put_MenuBar"); }
  STDMETHODIMP get_FullScreen(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP put_FullScreen(VARIANT_BOOL) override { return record("put_FullScreen"); }

  // IWebBrowser2
  STDMETHODIMP Navigate2(VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override { return record("Navigate2"); }
  STDMETHODIMP QueryStatusWB(OLECMDID, OLECMDF*) override { return E_NOTIMPL; }
  // Logs command, option, input and whether an output was given, and leaves that output unwritten.
  STDMETHODIMP ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) override;
  STDMETHODIMP ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) override { return record("ShowBrowserBar"); }
  STDMETHODIMP get_ReadyState(READYSTATE*) override { return E_NOTIMPL; }
  STDMETHODIMP get_Offline(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // The value is part of the entry. VARIANT_TRUE is -1, so switching on gives "put_Offline(-1)"
  // and switching off "put_Offline(0)".
  STDMETHODIMP put_Offline(VARIANT_BOOL value) override { return record("put_Offline(" + std::to_string(value) + ")"); }
  STDMETHODIMP get_Silent(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Logged with its value in the same way, "put_Silent(-1)" for true.
  STDMETHODIMP put_Silent(VARIANT_BOOL value) override { return record("put_Silent(" + std::to_string(value) + ")"); }
  STDMETHODIMP get_RegisterAsBrowser(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP put_RegisterAsBrowser(VARIANT_BOOL) override { return record("put_RegisterAsBrowser"); }
  STDMETHODIMP get_RegisterAsDropTarget(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP put_RegisterAsDropTarget(VARIANT_BOOL) override { return record("put_RegisterAsDropTarget"); }
  STDMETHODIMP get_TheaterMode(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP put_TheaterMode(VARIANT_BOOL) override { return record("put_TheaterMode"); }
  STDMETHODIMP get_AddressBar(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP put_AddressBar(VARIANT_BOOL) override { return record("put_AddressBar"); }
  STDMETHODIMP get_Resizable(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP put_Resizable(VARIANT_BOOL) override { return record("put_Resizable"); }

 private:
  // Adds the entry and reports success, which lets a simple method be a single return statement.
  HRESULT record(const std::string& call) {
    calls.push_back(call);
    return S_OK;
  }

  // Starts at 0 because the creating test holds no counted reference; fakeFactory takes the first
  // one.
  LONG refs_ = 0;
  // Holds a counted reference while it is not null.
  IOleClientSite* site_ = nullptr;
  // Created by DoVerb; its presence also marks the control as activated.
  HWND window_ = nullptr;
};

// Browser factories for GameBrowserPane::create: the first hands out the fake
// named by setNextFake (one reference), the second always fails.
void setNextFake(FakeBrowser* fake);
// Fails when no fake has been set.
HRESULT fakeFactory(IOleObject** out);
HRESULT failingFactory(IOleObject** out);

}  // namespace browser_test
