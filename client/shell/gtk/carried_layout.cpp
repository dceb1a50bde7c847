#include "carried_layout.h"

#include <gio/gio.h>

#include "shell/gtk/carried_resources.h"

namespace shell::gtk {

LayoutError loadCarriedLayout(WindowLayout& out) {
  g_autoptr(GBytes) blob = g_resources_lookup_data(carried::kLayoutPath, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!blob) return LayoutError::Truncated;  // nothing carried reads as no data at all
  gsize size = 0;
  const void* data = g_bytes_get_data(blob, &size);
  return readLayout(data, size, out);
}

}  // namespace shell::gtk
