#include "new_windows.h"

#include <vector>

#include "print_policy.h"

namespace browser::gtk {
namespace {

constexpr int kDefaultWidth = 1024, kDefaultHeight = 768;

std::vector<GtkWindow*> g_windows;  // main thread only, every window open now

void forget(GtkWidget* window, gpointer) {
  for (auto it = g_windows.begin(); it != g_windows.end(); ++it)
    if (*it == GTK_WINDOW(window)) {
      g_windows.erase(it);
      return;
    }
}

void onTitleChanged(WebKitWebView* view, GParamSpec*, gpointer window) {
  const char* title = webkit_web_view_get_title(view);
  gtk_window_set_title(GTK_WINDOW(window), title && *title ? title : "");
}

// window.close() from the page, or the page's process gone for good.
void onCloseRequested(WebKitWebView* view, gpointer) {
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  if (gtk_widget_is_toplevel(top)) gtk_widget_destroy(top);
}

// The page asked for a size (window.open's features); otherwise a browser's usual one.
void sizeFromPage(GtkWindow* window, WebKitWebView* view) {
  GdkRectangle geometry{0, 0, 0, 0};
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &geometry);
  const int width = geometry.width > 100 ? geometry.width : kDefaultWidth;
  const int height = geometry.height > 100 ? geometry.height : kDefaultHeight;
  gtk_window_set_default_size(window, width, height);
}

void onReadyToShow(WebKitWebView* view, gpointer opener) {
  // The engine can say so more than once (a link opened from the context menu): one window.
  if (gtk_widget_get_parent(GTK_WIDGET(view))) return;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* asWindow = GTK_WINDOW(window);
  gtk_window_set_resizable(asWindow, TRUE);
  GtkWidget* openerTop = gtk_widget_get_toplevel(GTK_WIDGET(opener));
  if (gtk_widget_is_toplevel(openerTop)) {
    g_autoptr(GList) icons = gtk_window_get_icon_list(GTK_WINDOW(openerTop));
    if (icons) gtk_window_set_icon_list(asWindow, icons);
  }
  sizeFromPage(asWindow, view);
  onTitleChanged(view, nullptr, window);
  g_signal_connect(view, "notify::title", G_CALLBACK(onTitleChanged), window);
  g_signal_connect(window, "destroy", G_CALLBACK(forget), nullptr);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_windows.push_back(asWindow);
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(view));
}

GtkWidget* onCreate(WebKitWebView* opener, WebKitNavigationAction*, gpointer) {
  GtkWidget* view = webkit_web_view_new_with_related_view(opener);
  WebKitWebView* asView = WEBKIT_WEB_VIEW(view);
  webkit_web_view_set_settings(asView, webkit_web_view_get_settings(opener));
  refusePrinting(asView);
  openNewWindowsFrom(asView);
  g_signal_connect(view, "ready-to-show", G_CALLBACK(onReadyToShow), opener);
  g_signal_connect(view, "close", G_CALLBACK(onCloseRequested), nullptr);
  return view;
}

}  // namespace

void openNewWindowsFrom(WebKitWebView* view) { g_signal_connect(view, "create", G_CALLBACK(onCreate), nullptr); }

void closeNewWindows() {
  const std::vector<GtkWindow*> open = g_windows;
  for (GtkWindow* window : open) gtk_widget_destroy(GTK_WIDGET(window));
  g_windows.clear();
}

}  // namespace browser::gtk
