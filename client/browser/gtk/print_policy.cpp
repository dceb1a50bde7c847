#include "print_policy.h"

namespace browser::gtk {
namespace {

// TRUE: handled, so WebKit shows no dialog and prints nothing; print() returns at once.
gboolean onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer) { return TRUE; }

}  // namespace

void refusePrinting(WebKitWebView* view) { g_signal_connect(view, "print", G_CALLBACK(onPrint), nullptr); }

}  // namespace browser::gtk
