// The clock of the compound check's time limit, in clock() units. On Linux clock() is a
// system call (process CPU time) made on every compound step; the coarse monotonic clock is
// a cheap vDSO read, and its few milliseconds of resolution are far finer than the limit.
#pragma once

#include <time.h>

namespace qv::engine {

inline clock_t CompoundClock() {
#if defined(__linux__) && defined(CLOCK_MONOTONIC_COARSE)
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
    return static_cast<clock_t>(now.tv_sec) * CLOCKS_PER_SEC +
           static_cast<clock_t>(now.tv_nsec / (1000000000L / CLOCKS_PER_SEC));
#endif
  return clock();
}

}  // namespace qv::engine
