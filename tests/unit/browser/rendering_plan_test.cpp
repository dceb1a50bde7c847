#include "browser/rendering_plan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace browser {
namespace {

namespace fs = std::filesystem;

// A device folder of the test's own, filled with empty files named like devices.
class DeviceFolder {
 public:
  DeviceFolder() {
    std::string pattern = (fs::temp_directory_path() / "pinefort-dev-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
  }
  ~DeviceFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  void add(const std::string& relative) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path).put('\0');
  }
  std::string path() const { return root_.string(); }

 private:
  fs::path root_;
};

using Variables = std::map<std::string, std::string>;

EnvironmentLookup lookupIn(const Variables& variables) {
  return [&variables](const char* name) -> const char* {
    auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

std::string settingsOf(const RenderingPlan& plan) {
  std::string text;
  for (const EnvironmentSetting& s : plan.settings) text += s.name + "=" + s.value + " ";
  return text;
}

TEST(ProbeDevices, FindsRenderNodesAndVendorDevicesOnly) {
  struct Case {
    std::vector<std::string> files;
    bool renderNode, proprietaryGpu;
  } cases[] = {
      {{}, false, false},
      {{"dri/card0"}, false, false},  // a display controller alone renders nothing
      {{"dri/renderD128"}, true, false},
      {{"dri/card0", "dri/renderD129"}, true, false},
      {{"nvidia0", "nvidiactl"}, false, true},
      {{"nvidiactl"}, false, true},
      {{"nvidia-modeset", "nvidia-uvm", "nvidiax"}, false, false},
      {{"renderD128"}, false, false},  // outside dri/
  };
  for (const Case& c : cases) {
    DeviceFolder folder;
    for (const std::string& file : c.files) folder.add(file);
    const MachineDevices devices = probeDevices(folder.path());
    EXPECT_EQ(devices.renderNode, c.renderNode) << ::testing::PrintToString(c.files);
    EXPECT_EQ(devices.proprietaryGpu, c.proprietaryGpu) << ::testing::PrintToString(c.files);
  }
}

TEST(ProbeDevices, AFolderThatIsNotThereHasNoDevices) {
  const MachineDevices devices = probeDevices("/nonexistent/pinefort-dev");
  EXPECT_FALSE(devices.renderNode);
  EXPECT_FALSE(devices.proprietaryGpu);
}

TEST(RenderingPlan, NoRenderNodeMeansSoftwareModeAndOneWithIsLeftAlone) {
  const Variables none;
  DeviceFolder bare;
  const RenderingPlan software = chooseRenderingPlan(probeDevices(bare.path()), lookupIn(none), false);
  EXPECT_EQ(software.reason, PlanReason::NoGpuDevice);
  EXPECT_TRUE(software.softwareGl);
  EXPECT_TRUE(software.compositingOff);
  EXPECT_EQ(settingsOf(software), "WEBKIT_DISABLE_COMPOSITING_MODE=1 GDK_GL=disable ");

  for (const char* device : {"dri/renderD128", "nvidia0"}) {
    DeviceFolder gpu;
    gpu.add(device);
    const RenderingPlan defaults = chooseRenderingPlan(probeDevices(gpu.path()), lookupIn(none), false);
    EXPECT_EQ(defaults.reason, PlanReason::GpuFound) << device;
    EXPECT_FALSE(defaults.softwareGl);
    EXPECT_FALSE(defaults.compositingOff);
    EXPECT_EQ(settingsOf(defaults), "") << device;
  }
}

TEST(RenderingPlan, SoftwareGlAskedForOrReportedDespiteAGpu) {
  const MachineDevices gpu{true, false};
  struct Case {
    Variables variables;
    PlanReason reason;
  } cases[] = {
      {{{"LIBGL_ALWAYS_SOFTWARE", "1"}}, PlanReason::SoftwareRequested},
      {{{"LIBGL_ALWAYS_SOFTWARE", "true"}}, PlanReason::SoftwareRequested},
      {{{"LIBGL_ALWAYS_SOFTWARE", "0"}}, PlanReason::GpuFound},
      {{{"LIBGL_ALWAYS_SOFTWARE", ""}}, PlanReason::GpuFound},
      {{{"GALLIUM_DRIVER", "llvmpipe"}}, PlanReason::SoftwareRenderer},
      {{{"GALLIUM_DRIVER", "softpipe"}}, PlanReason::SoftwareRenderer},
      {{{"GALLIUM_DRIVER", "radeonsi"}}, PlanReason::GpuFound},
  };
  for (const Case& c : cases) {
    const RenderingPlan plan = chooseRenderingPlan(gpu, lookupIn(c.variables), false);
    EXPECT_EQ(plan.reason, c.reason) << describe(c.reason) << " " << c.variables.begin()->second;
    EXPECT_EQ(plan.compositingOff, c.reason != PlanReason::GpuFound);
  }
}

TEST(RenderingPlan, AFailureRememberedTurnsCompositingOffButLeavesGdkAlone) {
  const Variables none;
  const RenderingPlan plan = chooseRenderingPlan(MachineDevices{true, false}, lookupIn(none), true);
  EXPECT_EQ(plan.reason, PlanReason::FailedBefore);
  EXPECT_FALSE(plan.softwareGl);
  EXPECT_TRUE(plan.compositingOff);
  EXPECT_EQ(settingsOf(plan), "WEBKIT_DISABLE_COMPOSITING_MODE=1 ");
}

TEST(RenderingPlan, ThePlayersOwnVariablesWin) {
  const MachineDevices noGpu;
  struct Case {
    Variables variables;
    const char* settings;
    bool compositingOff;
    bool playerChose;
  } cases[] = {
      // He chose compositing on a machine without a GPU: nothing is set, as WebKit
      // shows composited frames through GDK's GL.
      {{{"WEBKIT_FORCE_COMPOSITING_MODE", "1"}}, "", false, true},
      // He turned it off himself ("0" too is off to WebKit): the GDK probe goes as well.
      {{{"WEBKIT_DISABLE_COMPOSITING_MODE", "0"}}, "GDK_GL=disable ", true, true},
      {{{"WEBKIT_DISABLE_COMPOSITING_MODE", "1"}}, "GDK_GL=disable ", true, true},
      {{{"WEBKIT_DISABLE_COMPOSITING_MODE", ""}}, "GDK_GL=disable ", true, true},
      // GDK_GL set to anything, even empty, is his.
      {{{"GDK_GL", "always"}}, "WEBKIT_DISABLE_COMPOSITING_MODE=1 ", true, false},
      {{{"GDK_GL", ""}}, "WEBKIT_DISABLE_COMPOSITING_MODE=1 ", true, false},
      {{{"GDK_GL", "gles"}, {"WEBKIT_FORCE_COMPOSITING_MODE", "1"}}, "", false, true},
      // A variable the client never sets is left as it is and changes nothing.
      {{{"WEBKIT_DISABLE_DMABUF_RENDERER", "1"}}, "WEBKIT_DISABLE_COMPOSITING_MODE=1 GDK_GL=disable ", true, false},
  };
  for (const Case& c : cases) {
    const RenderingPlan plan = chooseRenderingPlan(noGpu, lookupIn(c.variables), true);
    const std::string label = ::testing::PrintToString(c.variables);
    EXPECT_EQ(settingsOf(plan), c.settings) << label;
    EXPECT_EQ(plan.compositingOff, c.compositingOff) << label;
    EXPECT_EQ(plan.playerChoseCompositing, c.playerChose) << label;
  }
  // On a GPU machine his "off" is kept and nothing of the client's is added.
  const Variables off{{"WEBKIT_DISABLE_COMPOSITING_MODE", "1"}};
  const RenderingPlan plan = chooseRenderingPlan(MachineDevices{true, false}, lookupIn(off), false);
  EXPECT_EQ(settingsOf(plan), "");
  EXPECT_TRUE(plan.compositingOff);
}

}  // namespace
}  // namespace browser
