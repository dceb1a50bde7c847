#include "downloads.h"

#include <glib/gstdio.h>

#include <set>
#include <string>

#include "browser/download_names.h"

namespace browser::gtk {
namespace {

// 保存文件 / 取消 / 保存
constexpr char kDialogTitle[] = "\u4fdd\u5b58\u6587\u4ef6";
constexpr char kCancel[] = "\u53d6\u6d88";
constexpr char kSave[] = "\u4fdd\u5b58";

// What one download carries from its dialog to its end.
struct PendingDownload {
  std::string finalPath;
  std::string partPath;
};

// The downloads writing now, so that the end of the program can clear their part files.
std::set<PendingDownload*> g_writing;  // main thread only

// The save dialogs up now: one without a parent window outlives the game window.
std::set<GtkWidget*> g_asking;  // main thread only

PendingDownload* pendingOf(WebKitDownload* download) {
  return static_cast<PendingDownload*>(g_object_get_data(G_OBJECT(download), "pinefort-download"));
}

void deletePending(gpointer data) {
  auto* pending = static_cast<PendingDownload*>(data);
  g_writing.erase(pending);
  delete pending;
}

bool pathExists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

void onFinished(WebKitDownload* download, gpointer) {
  PendingDownload* pending = pendingOf(download);
  if (!pending || pending->partPath.empty()) return;
  // The dialog asked before an existing file is replaced; the rename does it in one step.
  if (g_rename(pending->partPath.c_str(), pending->finalPath.c_str()) != 0) g_unlink(pending->partPath.c_str());
  pending->partPath.clear();
  g_writing.erase(pending);
}

void onFailed(WebKitDownload* download, GError*, gpointer) {
  PendingDownload* pending = pendingOf(download);
  if (!pending || pending->partPath.empty()) return;
  g_unlink(pending->partPath.c_str());
  pending->partPath.clear();
  g_writing.erase(pending);
}

// The dialog holds a reference to its download until it is answered or destroyed;
// whichever comes first takes it, so it is released once.
constexpr char kDialogDownload[] = "pinefort-dialog-download";

WebKitDownload* takeDialogDownload(GtkWidget* dialog) {
  return static_cast<WebKitDownload*>(g_object_steal_data(G_OBJECT(dialog), kDialogDownload));
}

// Destroyed unanswered (its window closed under it): WebKit still waits, so the download is cancelled.
void onDialogDestroyed(GtkWidget* dialog, gpointer) {
  g_asking.erase(dialog);
  g_autoptr(WebKitDownload) download = takeDialogDownload(dialog);
  if (download) webkit_download_cancel(download);
}

void onDialogAnswered(GtkDialog* dialog, gint response, gpointer) {
  g_autoptr(WebKitDownload) download = takeDialogDownload(GTK_WIDGET(dialog));
  if (!download) return;
  g_autofree gchar* chosen =
      response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)) : nullptr;
  gtk_widget_destroy(GTK_WIDGET(dialog));
  const std::string partPath = chosen ? temporaryDownloadPath(chosen, pathExists) : std::string();
  if (partPath.empty()) {
    webkit_download_cancel(download);
  } else {
    auto* pending = new PendingDownload{chosen, partPath};
    g_object_set_data_full(G_OBJECT(download), "pinefort-download", pending, deletePending);
    g_writing.insert(pending);
    webkit_download_set_allow_overwrite(download, FALSE);
    webkit_download_set_destination(download, partPath.c_str());
  }
}

GtkWindow* windowOf(WebKitDownload* download) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  GtkWidget* top = view ? gtk_widget_get_toplevel(GTK_WIDGET(view)) : nullptr;
  return top && gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr;
}

// Answered later, from the dialog: WebKit waits for the destination or the cancel.
gboolean onDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(kDialogTitle, windowOf(download), GTK_FILE_CHOOSER_ACTION_SAVE,
                                                  kCancel, GTK_RESPONSE_CANCEL, kSave, GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (!folder) folder = g_get_home_dir();
  gtk_file_chooser_set_current_folder(chooser, folder);
  gtk_file_chooser_set_current_name(chooser, offeredFileName(suggested ? suggested : "").c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
  // Not modal: the game window's close box and Esc keep working while it is up.
  g_object_set_data(G_OBJECT(dialog), kDialogDownload, g_object_ref(download));
  g_signal_connect(dialog, "response", G_CALLBACK(onDialogAnswered), nullptr);
  g_signal_connect(dialog, "destroy", G_CALLBACK(onDialogDestroyed), nullptr);
  g_asking.insert(dialog);
  gtk_widget_show(dialog);
  return TRUE;
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(onFinished), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(onFailed), nullptr);
}

}  // namespace

void abandonDownloads() {
  // Each destroy takes its dialog out of the set.
  const std::set<GtkWidget*> asking = g_asking;
  for (GtkWidget* dialog : asking) gtk_widget_destroy(dialog);
  for (PendingDownload* pending : g_writing) g_unlink(pending->partPath.c_str());
  g_writing.clear();
}

void askBeforeDownloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(onDownloadStarted), nullptr);
}

}  // namespace browser::gtk
