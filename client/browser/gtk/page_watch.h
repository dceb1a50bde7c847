// What 刷新 does to the game page, whatever state the page is in: a reload
// while the page answers; a restart of its web process and a fresh load of
// the game address when the engine reports the process unresponsive or an
// earlier reload got no answer within a few seconds; a load of the game
// address in place of one of our own pages.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "browser/refresh_watch.h"

namespace browser::gtk {

class PageWatch {
 public:
  PageWatch(WebKitWebView* view, std::string gameAddress);
  ~PageWatch();
  PageWatch(const PageWatch&) = delete;
  PageWatch& operator=(const PageWatch&) = delete;

  void refresh();

 private:
  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean onTick(gpointer self);
  void restart();
  void loadGame();
  void keepTicking();

  WebKitWebView* view_;
  std::string gameAddress_;
  RefreshWatch watch_;
  guint tick_ = 0;
};

}  // namespace browser::gtk
