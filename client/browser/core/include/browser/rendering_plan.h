// How the web engine is to draw on this machine, decided before the toolkit
// starts: from the devices there are, the variables the player set, and what
// an earlier start learnt. Window-free, so the decision can be tested by
// pointing it at folders and variables of the test's own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace browser {

// What a handful of file tests under the device folder show.
struct MachineDevices {
  bool renderNode = false;      // dri/renderD*: a GPU that GL can render on
  bool proprietaryGpu = false;  // nvidia0, nvidiactl, ...: a vendor driver without a render node
};

// Looks under `deviceFolder` (/dev on a real machine). A folder that cannot be
// read has no devices.
MachineDevices probeDevices(const std::string& deviceFolder);

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

enum class PlanReason {
  GpuFound,           // a GPU is there: the engine's defaults
  NoGpuDevice,        // neither a render node nor a vendor device
  SoftwareRequested,  // LIBGL_ALWAYS_SOFTWARE set
  SoftwareRenderer,   // GALLIUM_DRIVER names a software rasteriser
  FailedBefore,       // an earlier start's web process died before its first paint
};

struct EnvironmentSetting {
  std::string name;
  std::string value;
};

struct RenderingPlan {
  PlanReason reason = PlanReason::GpuFound;
  bool softwareGl = false;      // GL on this machine is a CPU rasteriser
  bool compositingOff = false;  // WebKit draws without GL compositing, whoever decided it
  // The player set WebKit's compositing variables himself: the client never
  // switches compositing, neither at start nor after a failed first paint.
  bool playerChoseCompositing = false;
  // Variables to set before the toolkit starts; none of them is one the player set.
  std::vector<EnvironmentSetting> settings;
};

// The plan for a machine with `devices`, the player's `environment`, and
// `failedBefore` when an earlier start found compositing to fail here.
RenderingPlan chooseRenderingPlan(const MachineDevices& devices, const EnvironmentLookup& environment,
                                  bool failedBefore);

const char* describe(PlanReason reason);

}  // namespace browser
