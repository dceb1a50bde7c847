// The game browser pane on WebKitGTK: one web view, configured from the
// pane's stored settings, that starts loading its address when it is made.
#pragma once

#include <gtk/gtk.h>

#include "browser/pane_settings.h"
#include "browser/refresh_command.h"

typedef struct _WebKitWebView WebKitWebView;

namespace browser::gtk {

class GameBrowserPane final : public RefreshablePane {
 public:
  // Makes the view, applies the settings and, when the address is not empty,
  // begins navigating to it. The pane lives as long as its widget: it deletes
  // itself when the widget is destroyed.
  static GameBrowserPane* create(const PaneSettings& settings);

  GtkWidget* widget() const;
  // The plain reload, not the cache-bypassing one: it sends no no-cache
  // headers, yet WebKit fetches the page itself again without validators.
  void refresh() override;

  GameBrowserPane(const GameBrowserPane&) = delete;
  GameBrowserPane& operator=(const GameBrowserPane&) = delete;

 private:
  explicit GameBrowserPane(WebKitWebView* view) : view_(view) {}
  ~GameBrowserPane() = default;
  static void onViewDestroyed(GtkWidget* view, gpointer pane);

  WebKitWebView* view_;
};

// WebKit's text-only zoom factor for a step of the five-step text size scale
// (clamped into 0..4 first); step 2 is 1.0.
double textZoomFactor(std::int32_t textSize);

}  // namespace browser::gtk
