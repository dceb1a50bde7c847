// The one start-up sequence over a platform of the test's own, which writes
// down every step it is asked for: the order of start-up, the window build,
// shutdown, and the fatal path (which ends the process, so those cases run
// as death tests that read the steps back from standard error).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/program.h"

namespace shell {
namespace {

class RecordingPlatform : public ShellPlatform {
 public:
  // What the platform does when asked.
  bool toolkitRuns = true;
  LayoutError layoutError = LayoutError::None;
  WindowLayout layout = twoControlLayout();
  bool windowFails = false;
  std::string failingControl;
  bool createdClosesWindow = false;
  bool createdFails = false;

  std::string steps;

  static WindowLayout twoControlLayout() {
    WindowLayout layout;
    layout.name = "main";
    ControlLayout button, pane;
    button.name = "button";
    pane.name = "pane";
    layout.controls = {button, pane};
    layout.bindings = {{"main", "created", "onMainWindowCreated"}, {"button", "clicked", "onRefreshClicked"}};
    return layout;
  }

  void startServices() override { step("services"); }
  void enterProgramDirectory() override { step("folder"); }
  bool startToolkit() override {
    step("toolkit");
    return toolkitRuns;
  }
  LayoutError loadLayout(WindowLayout& out) override {
    step("layout");
    if (layoutError == LayoutError::None) out = layout;
    return layoutError;
  }
  void deliverPendingEvents() override { step("deliver"); }
  bool createHiddenWindow(const WindowLayout&, Program& program) override {
    step("window");
    program_ = &program;
    // Events are suspended while the window is built: a click now is dropped.
    if (program.events().raise("button", "clicked")) step("click-delivered-too-early");
    windowExists_ = !windowFails;
    return !windowFails;
  }
  bool createControl(const ControlLayout& control) override {
    step("control:" + control.name);
    return control.name != failingControl;
  }
  void stackControls() override { step("stack"); }
  void showControls() override { step("show-controls"); }
  void onMainWindowCreated(Program& program) override {
    step(windowShown_ ? "created-while-shown" : "created");
    if (createdClosesWindow) windowExists_ = false;
    if (createdFails) program.fail(6, L"stack");
  }
  bool windowExists() const override { return windowExists_; }
  void showWindow() override {
    step("show");
    windowShown_ = true;
  }
  void focusFirstControl() override { step("focus"); }
  void runLoop() override {
    step("loop");
    program_->events().raise("button", "clicked");  // a click while running reaches the refresh command
  }
  void finishRunning() override { step("finish"); }
  void releaseServices() override { step("release"); }
  void showFatalBox(const wchar_t* text) override {
    std::string narrow;
    for (const wchar_t* c = text; *c; ++c) narrow += (*c >= 0x20 && *c < 0x80) ? static_cast<char>(*c) : '?';
    step("box[" + narrow + "]");
  }
  [[noreturn]] void endAfterFatalError() override {
    step("end");
    std::fprintf(stderr, "steps: %s\n", steps.c_str());
    std::fflush(stderr);
    ::_exit(255);
  }

 private:
  void step(const std::string& name) { steps += steps.empty() ? name : " " + name; }
  Program* program_ = nullptr;
  bool windowExists_ = false;
  bool windowShown_ = false;
};

class CountingPane final : public browser::RefreshablePane {
 public:
  void refresh() override { ++refreshes; }
  int refreshes = 0;
};

constexpr char kBuild[] =
    "services folder toolkit layout deliver window control:pane control:button stack show-controls deliver created";

TEST(ProgramSequence, NormalRunGoesThroughEveryStepInOrderAndEndsWithZero) {
  RecordingPlatform platform;
  Program program(platform);
  CountingPane pane;
  program.refresh().setTarget(&pane);
  EXPECT_EQ(program.run(), 0);
  EXPECT_EQ(platform.steps, std::string(kBuild) + " show focus loop finish release");
  EXPECT_EQ(pane.refreshes, 1);
  // After the end no event reaches a handler.
  EXPECT_FALSE(program.events().raise("button", "clicked"));
}

TEST(ProgramSequence, AWindowClosedByTheCreatedHandlerIsNeitherShownNorFocused) {
  RecordingPlatform platform;
  platform.createdClosesWindow = true;
  Program program(platform);
  EXPECT_EQ(program.run(), 0);
  EXPECT_EQ(platform.steps, std::string(kBuild) + " loop finish release");
}

TEST(ProgramSequence, UnboundCreatedEventStillShowsTheWindow) {
  RecordingPlatform platform;
  platform.layout.bindings.clear();
  Program program(platform);
  EXPECT_EQ(program.run(), 0);
  EXPECT_EQ(platform.steps,
            "services folder toolkit layout deliver window control:pane control:button stack show-controls deliver "
            "show focus loop finish release");
}

// Each failure: the steps up to it, then the box, the clean-up and the end.
TEST(ProgramSequenceDeathTest, EveryFailureShowsTheBoxThenCleansUpOnceAndEnds) {
  const struct {
    const char* name;
    void (*arrange)(RecordingPlatform&);
    const char* steps;
  } cases[] = {
      {"damaged layout", [](RecordingPlatform& p) { p.layoutError = LayoutError::Corrupt; },
       "services folder toolkit layout box\\[\\?+inconsistent layout data\\?+\\] release end"},
      {"unknown routine", [](RecordingPlatform& p) { p.layout.bindings[1].handler = "onNothing"; },
       "services folder toolkit layout box\\[\\?+unknown event handler\\?+\\] release end"},
      {"no toolkit: the layout is still read first", [](RecordingPlatform& p) { p.toolkitRuns = false; },
       "services folder toolkit layout box\\[\\?+\\] release end"},
      {"window", [](RecordingPlatform& p) { p.windowFails = true; },
       "services folder toolkit layout deliver window box\\[\\?+\\] release end"},
      {"first control made (the last in the layout)", [](RecordingPlatform& p) { p.failingControl = "pane"; },
       "services folder toolkit layout deliver window control:pane box\\[\\?+\\] release end"},
      {"the created event's routine", [](RecordingPlatform& p) { p.createdFails = true; },
       "services folder toolkit layout deliver window control:pane control:button stack show-controls deliver "
       "created box\\[\\?+ \\(6\\)\\?+stack\\] release end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          RecordingPlatform platform;
          c.arrange(platform);
          Program program(platform);
          program.run();
        },
        ::testing::ExitedWithCode(255), std::string("steps: ") + c.steps + "\n");
  }
}

TEST(ProgramSequenceDeathTest, AFailureWhileTheBoxIsUpGoesStraightToTheEnd) {
  struct FailingAgainInBox final : RecordingPlatform {
    Program* program = nullptr;
    void showFatalBox(const wchar_t* text) override {
      RecordingPlatform::showFatalBox(text);
      program->failWithText(L"again");
    }
  };
  EXPECT_EXIT(
      {
        FailingAgainInBox platform;
        platform.windowFails = true;
        Program program(platform);
        platform.program = &program;
        program.run();
      },
      ::testing::ExitedWithCode(255), "window box\\[\\?+\\] release end\n");
}

}  // namespace
}  // namespace shell
