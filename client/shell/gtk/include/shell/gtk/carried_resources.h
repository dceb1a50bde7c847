// Where the native client's carried data sits in its GResource bundle
// (cmake/pinefort-gtk-program.cmake builds it). Read with
// g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, &error).
// The skinning code, a layer below the shell, must not include this header:
// it spells the skin paths itself, "/pinefort/skins/skin-NN.skn" with NN from
// 01 to 33.
#pragma once

namespace app::carried {

constexpr char kLayoutPath[] = "/pinefort/layout/main_window.bin";
constexpr char kIconPath[] = "/pinefort/icon/pinefort.ico";
// printf pattern of a skin's path; the number is its catalogue entry, 1 to 33.
constexpr char kSkinPathPattern[] = "/pinefort/skins/skin-%02d.skn";
constexpr int kSkinCount = 33;

}  // namespace app::carried
