#include "browser/rendering_plan.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace browser {
namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Names a vendor's kernel driver gives its devices: nvidia0, nvidia1, ..., nvidiactl.
bool isProprietaryGpuDevice(const std::string& name) {
  if (!startsWith(name, "nvidia")) return false;
  const std::string rest = name.substr(6);
  if (rest == "ctl") return true;
  if (rest.empty()) return false;
  for (char c : rest)
    if (c < '0' || c > '9') return false;
  return true;
}

template <typename Visit>
void eachEntry(const std::filesystem::path& folder, Visit visit) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  while (!error && it != end) {
    visit(it->path().filename().string());
    it.increment(error);
  }
}

// Set to anything but an empty text, "0" or "false", as Mesa reads it.
bool isTrue(const char* value) {
  return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

bool isSoftwareRasteriser(const char* driver) {
  if (!driver) return false;
  for (const char* name : {"llvmpipe", "softpipe", "swr"})
    if (std::strcmp(driver, name) == 0) return true;
  return false;
}

}  // namespace

MachineDevices probeDevices(const std::string& deviceFolder) {
  MachineDevices devices;
  const std::filesystem::path root(deviceFolder);
  eachEntry(root / "dri", [&](const std::string& name) { devices.renderNode |= startsWith(name, "renderD"); });
  eachEntry(root, [&](const std::string& name) { devices.proprietaryGpu |= isProprietaryGpuDevice(name); });
  return devices;
}

RenderingPlan chooseRenderingPlan(const MachineDevices& devices, const EnvironmentLookup& environment,
                                  bool failedBefore) {
  RenderingPlan plan;
  if (isTrue(environment("LIBGL_ALWAYS_SOFTWARE")))
    plan.reason = PlanReason::SoftwareRequested;
  else if (isSoftwareRasteriser(environment("GALLIUM_DRIVER")))
    plan.reason = PlanReason::SoftwareRenderer;
  else if (!devices.renderNode && !devices.proprietaryGpu)
    plan.reason = PlanReason::NoGpuDevice;
  else if (failedBefore)
    plan.reason = PlanReason::FailedBefore;
  plan.softwareGl = plan.reason != PlanReason::GpuFound && plan.reason != PlanReason::FailedBefore;
  const bool wantCompositingOff = plan.reason != PlanReason::GpuFound;

  const char* disable = environment("WEBKIT_DISABLE_COMPOSITING_MODE");
  const char* force = environment("WEBKIT_FORCE_COMPOSITING_MODE");
  plan.playerChoseCompositing = disable || force;
  if (plan.playerChoseCompositing) {
    // WebKit turns compositing off when the variable is there at all, "0" too.
    plan.compositingOff = disable != nullptr;
  } else if (wantCompositingOff) {
    plan.compositingOff = true;
    plan.settings.push_back({"WEBKIT_DISABLE_COMPOSITING_MODE", "1"});
  }
  // GDK's GL probe only finds the same CPU rasteriser, and costs start-up time.
  // WebKit shows composited frames through GDK's GL, so the probe stays on
  // wherever compositing does.
  if (plan.softwareGl && plan.compositingOff && !environment("GDK_GL")) plan.settings.push_back({"GDK_GL", "disable"});
  return plan;
}

const char* describe(PlanReason reason) {
  switch (reason) {
    case PlanReason::GpuFound: return "a GPU device was found";
    case PlanReason::NoGpuDevice: return "no GPU device";
    case PlanReason::SoftwareRequested: return "LIBGL_ALWAYS_SOFTWARE is set";
    case PlanReason::SoftwareRenderer: return "GALLIUM_DRIVER names a software rasteriser";
    case PlanReason::FailedBefore: return "compositing failed on an earlier start";
  }
  return "?";
}

}  // namespace browser
