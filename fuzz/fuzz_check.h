// A check inside a fuzz target: a broken promise of the code under test is
// reported like a crash, with the failed condition named, and the input that
// broke it is kept by libFuzzer as an artifact.
#pragma once

#include <cstdio>
#include <cstdlib>

#define PINEFORT_FUZZ_CHECK(condition)                                                      \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)
