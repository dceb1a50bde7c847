#include "browser/gtk/game_browser_pane.h"

#include <webkit2/webkit2.h>

#include <memory>
#include <new>
#include <string>

#include "browser/gtk/page_ui.h"
#include "browser/gtk/first_paint_guard.h"
#include "error_pages.h"
#include "new_windows.h"
#include "page_watch.h"
#include "print_policy.h"
#include "site_data.h"
#include "stopped_page.h"

namespace browser::gtk {
namespace {

// Silent mode: the page's own dialogs (alert, confirm, prompt, before-unload)
// are answered as dismissed without being shown. Returning TRUE tells WebKit
// the dialog was handled; an unanswered confirm is false, a prompt null.
gboolean suppressScriptDialog(WebKitWebView*, WebKitScriptDialog*, gpointer) { return TRUE; }

// Offline mode: WebKitGTK has none, so the pane refuses every load from the
// network, as the browser control in offline mode does for a page it has not
// kept: no request leaves the program.
gboolean refuseNetworkLoads(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (g_str_has_prefix(uri, "http:") || g_str_has_prefix(uri, "https:")) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

// The stored address is in the Windows code page of its text, GBK; an
// address that is already UTF-8 (every plain ASCII one) is used as it is.
std::string addressAsUtf8(const std::string& stored) {
  if (g_utf8_validate(stored.data(), static_cast<gssize>(stored.size()), nullptr)) return stored;
  g_autofree gchar* converted =
      g_convert(stored.data(), static_cast<gssize>(stored.size()), "UTF-8", "GBK", nullptr, nullptr, nullptr);
  return converted ? converted : "";
}

}  // namespace

GameBrowserPane* GameBrowserPane::create(const PaneSettings& settings) {
  g_autoptr(WebKitSettings) engineSettings = webkit_settings_new();
  webkit_settings_set_zoom_text_only(engineSettings, TRUE);
  GtkWidget* widget = GTK_WIDGET(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", gameWebContext(), "settings", engineSettings, nullptr));
  WebKitWebView* view = WEBKIT_WEB_VIEW(widget);

  auto* pane = new (std::nothrow) GameBrowserPane(view);
  if (!pane) {
    g_object_ref_sink(widget);
    g_object_unref(widget);
    return nullptr;
  }
  g_signal_connect(widget, "destroy", G_CALLBACK(&GameBrowserPane::onViewDestroyed), pane);

  if (settings.offline) g_signal_connect(widget, "decide-policy", G_CALLBACK(refuseNetworkLoads), nullptr);
  if (settings.silent) g_signal_connect(widget, "script-dialog", G_CALLBACK(suppressScriptDialog), nullptr);
  watchPageUi(view);
  webkit_web_view_set_zoom_level(view, textZoomFactor(settings.textSize));
  refusePrinting(view);
  openNewWindowsFrom(view);
  showErrorPagesIn(view);
  showStoppedPageIn(view);
  guardFirstPaint(view);

  const std::string address = settings.address.empty() ? std::string() : addressAsUtf8(settings.address);
  pane->watch_.reset(new (std::nothrow) PageWatch(view, address));
  if (!address.empty()) webkit_web_view_load_uri(view, address.c_str());
  return pane;
}

GameBrowserPane::GameBrowserPane(WebKitWebView* view) : view_(view) {}

GameBrowserPane::~GameBrowserPane() = default;

GtkWidget* GameBrowserPane::widget() const { return GTK_WIDGET(view_); }

void GameBrowserPane::refresh() {
  if (watch_)
    watch_->refresh();
  else
    webkit_web_view_reload(view_);
}

void GameBrowserPane::onViewDestroyed(GtkWidget*, gpointer data) {
  delete static_cast<GameBrowserPane*>(data);  // leaves the refresh command, if it names the pane
}

}  // namespace browser::gtk
