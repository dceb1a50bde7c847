// The refresh command and the panes it names: a click reaches the named pane
// once, and neither side keeps a stale pointer when the other goes first.
#include <gtest/gtest.h>

#include <memory>

#include "browser/refresh_command.h"

namespace browser {
namespace {

class CountingPane final : public RefreshablePane {
 public:
  ~CountingPane() = default;
  void refresh() override { ++refreshes; }
  int refreshes = 0;
};

TEST(RefreshCommand, ReachesOnlyTheNamedPaneAndNothingWithoutOne) {
  CountingPane first, second;
  RefreshCommand command;
  command.run();  // no target: nothing happens
  command.setTarget(&first);
  command.run();
  command.setTarget(&second);
  command.run();
  command.run();
  EXPECT_EQ(first.refreshes, 1);
  EXPECT_EQ(second.refreshes, 2);
  command.setTarget(nullptr);
  command.run();
  EXPECT_EQ(second.refreshes, 2);
}

TEST(RefreshCommand, APaneThatGoesLeavesItsCommand) {
  RefreshCommand command;
  auto pane = std::make_unique<CountingPane>();
  command.setTarget(pane.get());
  pane.reset();
  EXPECT_EQ(command.target(), nullptr);
  command.run();  // no crash
}

TEST(RefreshCommand, ACommandThatGoesFirstLeavesItsPaneFreeOfIt) {
  CountingPane pane;
  {
    RefreshCommand command;
    command.setTarget(&pane);
  }
  // The pane's own end must not reach the command that is gone; a new
  // command can name it.
  RefreshCommand next;
  next.setTarget(&pane);
  next.run();
  EXPECT_EQ(pane.refreshes, 1);
}

TEST(RefreshCommand, APaneNamedBySecondCommandLeavesTheFirst) {
  CountingPane pane;
  RefreshCommand first, second;
  first.setTarget(&pane);
  second.setTarget(&pane);
  EXPECT_EQ(first.target(), nullptr);
  first.run();
  second.run();
  EXPECT_EQ(pane.refreshes, 1);
}

TEST(RefreshCommand, AnEarlierPaneNoLongerClearsTheCommandOnceRenamed) {
  RefreshCommand command;
  CountingPane kept;
  auto earlier = std::make_unique<CountingPane>();
  command.setTarget(earlier.get());
  command.setTarget(&kept);
  earlier.reset();
  EXPECT_EQ(command.target(), &kept);
}

}  // namespace
}  // namespace browser
