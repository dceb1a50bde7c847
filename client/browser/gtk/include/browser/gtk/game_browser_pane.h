// The game browser pane on WebKitGTK: one web view, configured from the
// pane's stored settings, that starts loading its address when it is made.
#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "browser/pane_settings.h"
#include "browser/refresh_command.h"

typedef struct _WebKitWebView WebKitWebView;

namespace browser::gtk {

class PageWatch;

class GameBrowserPane final : public RefreshablePane {
 public:
  // Makes the view, applies the settings and, when the address is not empty,
  // begins navigating to it. The pane lives as long as its widget: it deletes
  // itself when the widget is destroyed.
  static GameBrowserPane* create(const PaneSettings& settings);

  GtkWidget* widget() const;
  // The plain reload, not the cache-bypassing one (no no-cache headers; WebKit
  // fetches the page itself again without validators) while the page answers;
  // a fresh start of a page that does not, and a load of the address in place
  // of the pane's own error pages.
  void refresh() override;

  GameBrowserPane(const GameBrowserPane&) = delete;
  GameBrowserPane& operator=(const GameBrowserPane&) = delete;

 private:
  explicit GameBrowserPane(WebKitWebView* view);
  ~GameBrowserPane();
  static void onViewDestroyed(GtkWidget* view, gpointer pane);

  WebKitWebView* view_;
  std::unique_ptr<PageWatch> watch_;
};

// WebKit's text-only zoom factor for a step of the five-step text size scale
// (clamped into 0..4 first); step 2 is 1.0.
double textZoomFactor(std::int32_t textSize);

}  // namespace browser::gtk
