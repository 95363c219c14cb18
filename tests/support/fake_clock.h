// A tick count the test sets, replacing the system's while the fixture lives.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace qv::test {

class TFakeClock {
 public:
  explicit TFakeClock(std::uint32_t aStart = 100000) : FNow(aStart) {
    FPrevious = platform::SetTickSource([this] {
      ++FReads;
      return FNow;
    });
  }
  ~TFakeClock() { platform::SetTickSource(FPrevious); }
  TFakeClock(const TFakeClock&) = delete;
  TFakeClock& operator=(const TFakeClock&) = delete;

  void Set(std::uint32_t aNow) { FNow = aNow; }
  void Advance(std::uint32_t aMilliseconds) { FNow += aMilliseconds; }
  std::uint32_t Now() const { return FNow; }
  std::int64_t Reads() const { return FReads; }

 private:
  std::uint32_t FNow;
  std::int64_t FReads = 0;
  platform::TickSource FPrevious;
};

}  // namespace qv::test
