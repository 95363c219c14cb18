// The operating system's own tick count and sleep, behind TickCount and SleepMilliseconds.
#pragma once

#include <cstdint>

namespace qv::platform::detail {

std::uint32_t NativeTickCount();

}  // namespace qv::platform::detail
