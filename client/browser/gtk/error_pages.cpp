#include "error_pages.h"

#include "own_page_view.h"

namespace browser::gtk {
namespace {

// Failures that are no failure to the player: a load replaced by another, a
// response handed to the download code, a page the engine hands on.
bool isNoFailure(const GError* error) {
  return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
         g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
         g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
}

LoadFailure classify(const GError* error) {
  if (error->domain == G_RESOLVER_ERROR) return LoadFailure::HostNotFound;
  if (error->domain == G_IO_ERROR) {
    switch (error->code) {
      case G_IO_ERROR_HOST_NOT_FOUND: return LoadFailure::HostNotFound;
      case G_IO_ERROR_TIMED_OUT: return LoadFailure::TimedOut;
      case G_IO_ERROR_CONNECTION_REFUSED:
      case G_IO_ERROR_NETWORK_UNREACHABLE:
      case G_IO_ERROR_HOST_UNREACHABLE:
      case G_IO_ERROR_CONNECTION_CLOSED: return LoadFailure::NoConnection;
      default: break;
    }
  }
  if (error->domain == G_TLS_ERROR) return LoadFailure::CertificateRefused;
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT)) return LoadFailure::NoConnection;
  return LoadFailure::Other;
}

gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* uri, GError* error, gpointer) {
  if (!error || isNoFailure(error)) return FALSE;
  showOwnPage(
      view, loadErrorPageHtml(ownPageColours(), classify(error), uri ? uri : "", error->message ? error->message : ""));
  return TRUE;
}

// A certificate the engine does not accept fails the load: say so on our page.
gboolean onTlsFailed(WebKitWebView* view, gchar* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer) {
  showOwnPage(view, loadErrorPageHtml(ownPageColours(), LoadFailure::CertificateRefused, uri ? uri : "", ""));
  return TRUE;
}

}  // namespace

void showErrorPagesIn(WebKitWebView* view) {
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), nullptr);
  g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(onTlsFailed), nullptr);
}

}  // namespace browser::gtk
