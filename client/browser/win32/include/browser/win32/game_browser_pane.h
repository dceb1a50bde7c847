// The game browser pane: a child window that hosts the system WebBrowser
// control, opens the stored start address at creation and reloads on request.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <cstddef>

#include "base/win32/com_ptr.h"
#include "browser/pane_settings.h"
#include "browser/refresh_command.h"

struct IWebBrowser2;

namespace browser::win32 {

// Makes the browser object to embed; one reference goes to `out`. The pane
// uses CoCreateInstance(CLSID_WebBrowser) when no factory is given; tests pass
// their own to watch what the pane asks of the browser.
using BrowserFactory = HRESULT (*)(IOleObject** out);

// Why GameBrowserPane::create gave null. Memory that could not be allocated
// is told apart, with the size of the request, so that the program can name
// it; any other failed step leaves it 0.
struct PaneFailure {
  std::size_t bytesNotAllocated = 0;
};

class GameBrowserPane final : public RefreshablePane {
 public:
  // Creates the host window (hidden, like any control before the window
  // builder shows it) at `place` in `parent`'s client coordinates with
  // control id `id`, embeds the browser control over the host's whole client
  // area, applies the settings and starts navigating to a non-empty address.
  // OLE must be initialised on the calling thread. Returns null when any step
  // fails (`failure`, when given, says whether memory ran out); nothing is
  // left behind then. The pane belongs to its host window and is deleted
  // when that window is destroyed.
  static GameBrowserPane* create(HWND parent, const RECT& place, int id, const PaneSettings& settings,
                                 BrowserFactory factory = nullptr, PaneFailure* failure = nullptr);

  GameBrowserPane(const GameBrowserPane&) = delete;
  GameBrowserPane& operator=(const GameBrowserPane&) = delete;

  HWND window() const { return window_; }
  const PaneSettings& settings() const { return settings_; }

  // Reloads the page now shown (the browser's normal reload). The result is
  // not examined: a failed reload leaves whatever the browser shows.
  void refresh() override;

 private:
  explicit GameBrowserPane(const PaneSettings& settings);
  ~GameBrowserPane();

  static LRESULT CALLBACK windowProcThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onSize();
  LRESULT onSetFocus();
  LRESULT onDestroy();
  LRESULT onNcDestroy();

  bool embedBrowser(BrowserFactory factory, PaneFailure& failure);
  bool applySettings(PaneFailure& failure);
  void fitBrowserToHost();
  void focusBrowser();
  void closeBrowser();

  PaneSettings settings_;
  HWND window_ = nullptr;
  bool ownedByWindow_ = false;  // set once creation has handed the pane to its window
  base::ComPtr<IOleClientSite> site_;
  base::ComPtr<IOleObject> browser_;
  base::ComPtr<IWebBrowser2> webBrowser_;
};

}  // namespace browser::win32
