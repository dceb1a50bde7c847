#include "browser/gtk/rendering_setup.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <string>

#include "browser/rendering_memory.h"

namespace browser::gtk {
namespace {

RenderingPlan g_plan;  // written once before any thread starts

// The remembered failure, if the file is there, whole and for this engine.
bool failedBefore() {
  const std::string path = renderingMemoryPath();
  GStatBuf info;
  if (g_stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > kRenderingMemoryLimit)
    return false;
  g_autofree gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return false;
  const std::string text(contents, length);
  RenderingMemory memory;
  return parseRenderingMemory(text, memory) && rememberedFailureApplies(memory, engineVersion());
}

}  // namespace

std::string renderingMemoryPath() {
  g_autofree gchar* path = g_build_filename(g_get_user_data_dir(), "pinefort", "rendering", nullptr);
  return path;
}

std::string engineVersion() {
  g_autofree gchar* text =
      g_strdup_printf("%u.%u.%u", webkit_get_major_version(), webkit_get_minor_version(), webkit_get_micro_version());
  return text;
}

void prepareRendering(const char* deviceFolder) {
  const EnvironmentLookup environment = [](const char* name) -> const char* { return std::getenv(name); };
  g_plan = chooseRenderingPlan(probeDevices(deviceFolder), environment, failedBefore());
  for (const EnvironmentSetting& setting : g_plan.settings)
    g_setenv(setting.name.c_str(), setting.value.c_str(), FALSE);
}

const RenderingPlan& renderingPlan() { return g_plan; }

}  // namespace browser::gtk
