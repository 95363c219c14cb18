// The system's millisecond tick count and a sleep. The tick count is 32 bits wide and
// wraps about 49.7 days after the system starts, so moments are compared through the
// signed difference, never as plain unsigned values. Tests can replace the count.
#pragma once

#include <cstdint>
#include <functional>

namespace qv::platform {

using TickSource = std::function<std::uint32_t()>;

// Milliseconds since the system started, modulo 2^32 (a monotonic clock natively).
std::uint32_t TickCount();

// Replaces the tick count; an empty source restores the system's. Returns the previous.
TickSource SetTickSource(TickSource aSource);

// Blocks the calling thread for about the given time.
void SleepMilliseconds(std::uint32_t aMilliseconds);

// True when aNow lies after aMoment, across a wrap of the count as well. Meaningful
// while the two are less than 2^31 ms (about 24.8 days) apart.
constexpr bool TickIsPast(std::uint32_t aNow, std::uint32_t aMoment) {
  return static_cast<std::int32_t>(aNow - aMoment) > 0;
}

}  // namespace qv::platform
