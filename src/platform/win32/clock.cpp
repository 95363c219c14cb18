/*
 * Takes ticks and sleep directly from Windows. The 32-bit millisecond count wraps to zero after
 * about 49.7 days.
 */
#include <windows.h>

#include "platform/clock.h"
#include "platform/clock_native.h"

namespace qv::platform {

namespace detail {

std::uint32_t NativeTickCount() {
  return GetTickCount();
}

}  // namespace detail

void SleepMilliseconds(std::uint32_t aMilliseconds) {
  Sleep(aMilliseconds);
}

}  // namespace qv::platform
