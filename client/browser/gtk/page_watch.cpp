#include "page_watch.h"

#include <utility>

#include "own_page_view.h"

namespace browser::gtk {
namespace {

// How long a reload may go without any load beginning before the page counts as stuck.
constexpr double kAnswerLimitSeconds = 3.0;
constexpr guint kTickMilliseconds = 250;

double now() { return static_cast<double>(g_get_monotonic_time()) / G_USEC_PER_SEC; }

}  // namespace

PageWatch::PageWatch(WebKitWebView* view, std::string gameAddress)
    : view_(view), gameAddress_(std::move(gameAddress)), watch_(kAnswerLimitSeconds) {
  g_signal_connect(view, "load-changed", G_CALLBACK(&PageWatch::onLoadChanged), this);
}

PageWatch::~PageWatch() {
  if (tick_) g_source_remove(tick_);
  g_signal_handlers_disconnect_by_data(view_, this);
}

void PageWatch::refresh() {
  if (showsOwnPage(view_)) {
    loadGame();
    return;
  }
  if (watch_.onRefresh(now(), webkit_web_view_get_is_web_process_responsive(view_)) == RefreshStep::Restart) {
    restart();
    return;
  }
  webkit_web_view_reload(view_);
  keepTicking();
}

void PageWatch::restart() {
  webkit_web_view_terminate_web_process(view_);
  loadGame();
}

void PageWatch::loadGame() {
  if (!gameAddress_.empty()) webkit_web_view_load_uri(view_, gameAddress_.c_str());
}

void PageWatch::keepTicking() {
  if (!tick_) tick_ = g_timeout_add(kTickMilliseconds, &PageWatch::onTick, this);
}

void PageWatch::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_STARTED) static_cast<PageWatch*>(data)->watch_.onLoadStarted();
}

gboolean PageWatch::onTick(gpointer data) {
  auto* self = static_cast<PageWatch*>(data);
  const bool responsive = webkit_web_view_get_is_web_process_responsive(self->view_);
  if (self->watch_.onTick(now(), responsive) == RefreshStep::Restart) self->restart();
  if (self->watch_.pending()) return G_SOURCE_CONTINUE;
  self->tick_ = 0;
  return G_SOURCE_REMOVE;
}

}  // namespace browser::gtk
