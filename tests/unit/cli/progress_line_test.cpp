// The progress line of qvspell check: its text, and that it shows only when enabled, only
// after its delay, and leaves nothing behind.
#include "tools/qvspell/progress_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace qv::tools {
namespace {

TEST(ProgressLine, FormatsSegmentsRateShareAndTimeLeft) {
  struct Case {
    ProgressFigures figures;
    const char* expected;
  };
  const Case cases[] = {
      // 2 s for a quarter: 6 s left.
      {{1000, 50000, 2000, 25, 100}, "qvspell: 1000 segments, 25000 words/s, 25%, 0:06 left"},
      // Standard input: no size, so no share and no time left.
      {{7, 9, 1000, 4096, std::nullopt}, "qvspell: 7 segments, 9 words/s"},
      // Nothing read yet: the share, but no pace to tell the time left by.
      {{0, 0, 0, 0, 10}, "qvspell: 0 segments, 0 words/s, 0%"},
      // Hours, and a part of a second left is shown as a whole one.
      {{5, 5, 3600000, 1, 3}, "qvspell: 5 segments, 0 words/s, 33%, 2:00:00 left"},
      {{5, 5000, 1000, 999, 1000}, "qvspell: 5 segments, 5000 words/s, 99%, 0:01 left"},
      // More read than the files held at the start (a file grew): never past 100%.
      {{5, 5, 1000, 150, 100}, "qvspell: 5 segments, 5 words/s, 100%, 0:00 left"},
      // An empty input.
      {{0, 0, 10, 0, 0}, "qvspell: 0 segments, 0 words/s"},
      // Segments handed to the plug-in before any is checked: no rate yet.
      {{2000, std::nullopt, 3000, 0, std::nullopt}, "qvspell: 2000 segments"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatProgressLine(c.figures), c.expected);
}

ProgressFigures Figures() {
  return {3, 4, 0, 1, 2};
}

// Ticks as a check does, once per segment.
std::string TickAndCapture(ProgressLine& aLine, int aTicks, bool aFinish) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < aTicks; ++i)
    aLine.Tick(Figures);
  if (aFinish)
    aLine.Finish();
  return testing::internal::GetCapturedStderr();
}

TEST(ProgressLine, NothingWhenNotATerminal) {
  ProgressLine line(false, std::chrono::milliseconds(0));
  bool asked = false;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 1000; ++i)
    line.Tick([&asked] {
      asked = true;
      return Figures();
    });
  line.Finish();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(asked);
}

TEST(ProgressLine, NothingBeforeItsDelay) {
  ProgressLine line(true, std::chrono::hours(1));
  EXPECT_EQ(TickAndCapture(line, 1000, true), "");
}

TEST(ProgressLine, ShownInPlaceAndWipedAtTheEnd) {
  ProgressLine line(true, std::chrono::milliseconds(0));
  const std::string shown = TickAndCapture(line, 64, false);
  ASSERT_EQ(shown.rfind("\rqvspell: 3 segments, ", 0), 0u) << shown;
  EXPECT_EQ(shown.find('\n'), std::string::npos);
  // The next showing waits half a second: more ticks at once write nothing.
  EXPECT_EQ(TickAndCapture(line, 640, false), "");
  const std::string wiped = TickAndCapture(line, 0, true);
  EXPECT_EQ(wiped, "\r" + std::string(shown.size() - 1, ' ') + "\r");
  // Wiped once only.
  EXPECT_EQ(TickAndCapture(line, 0, true), "");
}

}  // namespace
}  // namespace qv::tools
