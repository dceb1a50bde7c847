#include "button.h"

#include <string>

namespace shell::gtk {
namespace {

// CSS string literal for a face name from the layout.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    if (ch == '\n' || ch == '\r') continue;
    out += ch;
  }
  return out + "\"";
}

// The layout's face first; when it is not installed fontconfig's match for
// sans-serif follows, which for Chinese text is the system's CJK face.
void applyFont(GtkWidget* button, const FontSpec& font) {
  if (font.face.empty()) return;
  const std::string css = "button { font-family: " + quoted(font.face) +
                          ", sans-serif; font-size: " + std::to_string(font.height) +
                          "px; font-weight: " + std::to_string(font.weight) +
                          "; font-style: " + (font.italic ? "italic" : "normal") + "; }";
  g_autoptr(GtkCssProvider) provider = gtk_css_provider_new();
  if (gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr))
    gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

GtkWidget* createButton(const ControlLayout& c) {
  GtkWidget* button = gtk_button_new_with_label(c.caption.c_str());
  if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(button)); GTK_IS_LABEL(label)) {
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
  }
  gtk_widget_set_can_default(button, FALSE);
  applyFont(button, c.font);
  return button;
}

}  // namespace shell::gtk
