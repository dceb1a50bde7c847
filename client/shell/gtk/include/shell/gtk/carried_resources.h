// Where the native client's carried data sits in its GResource bundle
// (cmake/pinefort-gtk-program.cmake builds it). Read with
// g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, &error).
// The skins, "/pinefort/skins/skin-NN.skn" with NN from 01 to 33, are read
// by the skinning code, a layer below, which names their paths itself.
#pragma once

namespace shell::gtk::carried {

constexpr char kLayoutPath[] = "/pinefort/layout/main_window.bin";
constexpr char kIconPath[] = "/pinefort/icon/pinefort.ico";

}  // namespace shell::gtk::carried
