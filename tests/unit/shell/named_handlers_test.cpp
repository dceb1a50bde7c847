// Binding the layout's routine names through a client's table of handlers.
#include <gtest/gtest.h>

#include "shell/named_handlers.h"

namespace shell {
namespace {

int createdRuns = 0;
int clickedRuns = 0;
void onCreated(void*) { ++createdRuns; }
void onClicked(void*) { ++clickedRuns; }

constexpr NamedHandler kTable[] = {{"onCreated", &onCreated}, {"onClicked", &onClicked}};

WindowLayout layoutWith(std::vector<EventBinding> bindings) {
  WindowLayout layout;
  layout.bindings = std::move(bindings);
  return layout;
}

TEST(NamedHandlers, EveryKnownNameIsBoundToItsRoutine) {
  createdRuns = clickedRuns = 0;
  EventDispatcher events;
  ASSERT_TRUE(bindNamedHandlers(
      layoutWith({{"main", "created", "onCreated"}, {"refresh", "clicked", "onClicked"}}), events, kTable));
  EXPECT_TRUE(events.raise("refresh", "clicked"));
  EXPECT_EQ(clickedRuns, 1);
  EXPECT_EQ(createdRuns, 0);
  EXPECT_TRUE(events.raise("main", "created"));
  EXPECT_EQ(createdRuns, 1);
  EXPECT_FALSE(events.raise("main", "clicked"));
}

TEST(NamedHandlers, EachRoutineIsHandedTheContextOfItsBinding) {
  int first = 0, second = 0;
  constexpr NamedHandler kCounting[] = {{"onCount", [](void* counter) { ++*static_cast<int*>(counter); }}};
  EventDispatcher events;
  ASSERT_TRUE(bindNamedHandlers(layoutWith({{"main", "created", "onCount"}}), events, kCounting, &first));
  ASSERT_TRUE(bindNamedHandlers(layoutWith({{"refresh", "clicked", "onCount"}}), events, kCounting, &second));
  EXPECT_TRUE(events.raise("refresh", "clicked"));
  EXPECT_TRUE(events.raise("refresh", "clicked"));
  EXPECT_TRUE(events.raise("main", "created"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST(NamedHandlers, AnUnknownNameFails) {
  for (const char* name : {"onUnknown", "oncreated", ""}) {
    EventDispatcher events;
    EXPECT_FALSE(bindNamedHandlers(
        layoutWith({{"main", "created", "onCreated"}, {"refresh", "clicked", name}}), events, kTable))
        << '"' << name << '"';
    EXPECT_FALSE(events.raise("refresh", "clicked"));
  }
}

}  // namespace
}  // namespace shell
