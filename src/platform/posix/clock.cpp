/*
 * Gives a millisecond tick count from the steady clock, which setting the system time does not
 * move, and a blocking sleep.
 */
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/clock_native.h"

namespace qv::platform {

namespace detail {

std::uint32_t NativeTickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  // Keeps the low 32 bits: the count wraps to 0 after 4294967295 ms, about 49.7 days.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

}  // namespace detail

void SleepMilliseconds(std::uint32_t aMilliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(aMilliseconds));
}

}  // namespace qv::platform
