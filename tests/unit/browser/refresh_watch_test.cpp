#include "browser/refresh_watch.h"

#include <gtest/gtest.h>

namespace browser {
namespace {

TEST(RefreshWatch, ReloadsAResponsivePageAndWaitsForItsAnswer) {
  RefreshWatch watch(3.0);
  EXPECT_EQ(watch.onRefresh(10.0, true), RefreshStep::Reload);
  EXPECT_TRUE(watch.pending());
  EXPECT_EQ(watch.onTick(12.9, true), RefreshStep::Reload);
  watch.onLoadStarted();
  EXPECT_FALSE(watch.pending());
  EXPECT_EQ(watch.onTick(20.0, true), RefreshStep::Reload);
  EXPECT_EQ(watch.onTick(21.0, false), RefreshStep::Reload);  // nothing pending: nothing to restart
}

TEST(RefreshWatch, RestartsWhenTheEngineSaysUnresponsive) {
  RefreshWatch watch(3.0);
  EXPECT_EQ(watch.onRefresh(1.0, false), RefreshStep::Restart);
  EXPECT_FALSE(watch.pending());
  // Found unresponsive while a reload waits: restarted then, before the limit.
  watch.onRefresh(5.0, true);
  EXPECT_EQ(watch.onTick(5.5, false), RefreshStep::Restart);
  EXPECT_FALSE(watch.pending());
}

TEST(RefreshWatch, AnUnansweredRefreshCountsAsUnresponsive) {
  RefreshWatch watch(3.0);
  watch.onRefresh(10.0, true);
  EXPECT_EQ(watch.onRefresh(11.0, true), RefreshStep::Reload);  // the first click's clock runs on
  EXPECT_EQ(watch.onTick(13.0, true), RefreshStep::Restart);
  EXPECT_FALSE(watch.pending());
  EXPECT_EQ(watch.onTick(30.0, true), RefreshStep::Reload);  // restarted once, not again

  watch.onRefresh(40.0, true);
  EXPECT_EQ(watch.onRefresh(43.5, true), RefreshStep::Restart);  // a click after the limit restarts at once
}

}  // namespace
}  // namespace browser
