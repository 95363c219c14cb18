#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/fake_clock.h"

namespace qv::platform {
namespace {

TEST(TickIsPast, ComparesAcrossTheWrapOfTheCount) {
  struct Case {
    std::uint32_t now;
    std::uint32_t moment;
    bool past;
  };
  const Case cases[] = {
      {1001, 1000, true},
      {1000, 1000, false},
      {999, 1000, false},
      {0x00000010, 0xFFFFFFF0, true},   // the count wrapped after the moment was taken
      {0xFFFFFFF0, 0x00000010, false},  // the moment lies after the wrap, now before it
      {0x7FFFFFFF, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TickIsPast(c.now, c.moment), c.past) << c.now << " vs " << c.moment;
}

TEST(TickCount, CanBeReplacedAndRestored) {
  const std::uint32_t before = TickCount();
  {
    test::TFakeClock clock(42);
    EXPECT_EQ(TickCount(), 42u);
    clock.Advance(0xFFFFFFFF);
    EXPECT_EQ(TickCount(), 41u);
  }
  // The system's count again: no earlier than before the fake one.
  EXPECT_FALSE(TickIsPast(before, TickCount()));
}

}  // namespace
}  // namespace qv::platform
