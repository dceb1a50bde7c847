#include "skin_in_force.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <memory>

#include "frame_window.h"
#include "skinkit/colour_adjust.h"
#include "skinkit/skin_reader.h"
#include "skinning/gtk/skin_frame.h"
#include "skinning/skin_catalog.h"

namespace skinning::gtk {
namespace {

std::unique_ptr<SkinInForce>& slot() {
  static std::unique_ptr<SkinInForce> inForce;
  return inForce;
}

// The carried skins' resource path for catalogue entry `number`, as the
// program's bundle holds them (cmake/pinefort-gtk-program.cmake).
bool skinResourcePath(std::int32_t number, char (&path)[64]) {
  if (!inCatalog(number)) return false;
  std::snprintf(path, sizeof path, "/pinefort/skins/skin-%02d.skn", static_cast<int>(number));
  return true;
}

}  // namespace

const SkinInForce* skinInForce() { return slot().get(); }

void putInForce(const skinkit::Skin& skin) {
  auto next = std::make_unique<SkinInForce>();
  next->skin = skin;
  next->dpi = kFrameDpi;
  next->glyphs = skinkit::paint::makeGlyphSet(next->skin, next->dpi);
  slot() = std::move(next);
  skinChanged();
}

bool skinContentColours(ContentColours& out) {
  const SkinInForce* inForce = skinInForce();
  if (!inForce) return false;
  out.background = inForce->skin.colour(skinkit::Paint::ClientBackground);
  out.text = inForce->skin.colour(skinkit::Paint::Text);
  out.accent = inForce->skin.colour(skinkit::Paint::CaptionActiveTop);
  return true;
}

bool applyEmbeddedSkin(std::int32_t number) {
  char path[64];
  if (!skinResourcePath(number, path)) return false;
  g_autoptr(GBytes) bytes = g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!bytes) return false;
  gsize size = 0;
  const void* data = g_bytes_get_data(bytes, &size);
  skinkit::Skin skin;
  const skinkit::ReadError read = skinkit::readSkin(data, size, "", skin);
  if (read != skinkit::ReadError::None) return false;
  // The program asks for no colour change, as on Windows (hue, saturation, value 0).
  putInForce(skinkit::adjustSkin(skin, {0, 0, 0}));
  return true;
}

}  // namespace skinning::gtk
