// The shared cores spell some texts as wide strings; GTK wants UTF-8.
#pragma once

#include <glib.h>

#include <string>

namespace shell::gtk {

static_assert(sizeof(wchar_t) == sizeof(gunichar), "wide characters are UCS-4 here");

inline std::string toUtf8(const std::wstring& wide) {
  g_autofree gchar* converted = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(wide.c_str()),
                                               static_cast<glong>(wide.size()), nullptr, nullptr, nullptr);
  return converted ? converted : "";
}

}  // namespace shell::gtk
