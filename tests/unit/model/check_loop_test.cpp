/*
 * Drives RunCheckLoop with a scripted cursor and CheckSegmentList with a fake speller, then reads
 * back what a recording sink was told. The cursor supplies the figures of a segment, the loop
 * passes them to the sink as a record and adds the words to a total that the caller owns, and the
 * sink's answer to ShouldStop decides whether the loop goes on. The fakes count their calls as
 * they go, so the tests can check the order and number of calls as well as the results. Those
 * counts are never reset, so a new run needs new fakes.
 */
#include "model/check_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fake_speller.h"

namespace qv {
namespace {

// A sink that keeps every segment it is told of and asks to stop once it has seen
// aStopAfter segments (0 or less: at once, before the first).
class TRecordingSink : public ICheckProgressSink {
 public:
  explicit TRecordingSink(std::int64_t aStopAfter = std::numeric_limits<std::int64_t>::max())
      : FStopAfter(aStopAfter) {}
  void SegmentDone(const TSegmentChecked& aSegment) override { Done.push_back(aSegment); }
  bool ShouldStop() override {
    ++Asked;
    // The answer rests on the records so far: with FStopAfter 3, sizes 0 to 2 say go on and size 3
    // says stop. The cast keeps the comparison signed; beside a 64-bit unsigned size, -1 would
    // become a huge number and never stop the loop.
    return static_cast<std::int64_t>(Done.size()) >= FStopAfter;
  }

  std::vector<TSegmentChecked> Done;
  std::int32_t Asked = 0;

 private:
  const std::int64_t FStopAfter;
};

// Segments whose check gives fixed figures: {found, words} each.
class TScriptedSegments : public ISegmentCursor {
 public:
  explicit TScriptedSegments(std::vector<std::pair<std::int32_t, std::int32_t>> aFigures)
      : FFigures(std::move(aFigures)) {}
  void Begin() override { ++Begun; }
  bool CheckNext(std::int32_t& aFound, std::int32_t& aWords) override {
    // Checked is both the index of the next figures and the count handed out. At the end the
    // outputs keep their old values, so they mean something only after true.
    if (Checked == FFigures.size())
      return false;
    aFound = FFigures[Checked].first;
    aWords = FFigures[Checked].second;
    ++Checked;
    return true;
  }

  std::size_t Checked = 0;
  std::int32_t Begun = 0;

 private:
  std::vector<std::pair<std::int32_t, std::int32_t>> FFigures;
};

TEST(CheckLoop, AStopStopsRightAfterTheSegmentItFollowsAndReportsTheCheckIncomplete) {
  struct Case {
    std::int64_t stopAfter;  // segments seen when the sink says stop; -1 before the first
    bool completed;
    std::size_t checked;
    std::int32_t begun;
  };
  const Case cases[] = {
      {-1, false, 0, 0},  // cancelled before the check: nothing begins
      {1, false, 1, 1},  {3, false, 3, 1},
      {5, false, 5, 1},  // after the last segment still counts as cut short
      {6, true, 5, 1},   // never asked to stop
  };
  for (const Case& c : cases) {
    // Five segments: a stop after 5 falls on the last one, and 6 is out of reach, so that run ends
    // through CheckNext returning false.
    TScriptedSegments segments({{1, 2}, {0, 3}, {2, 2}, {0, 0}, {1, 1}});
    TRecordingSink sink(c.stopAfter);
    std::int32_t words = 0;
    EXPECT_EQ(RunCheckLoop(segments, sink, words), c.completed) << c.stopAfter;
    EXPECT_EQ(segments.Checked, c.checked) << c.stopAfter;
    EXPECT_EQ(sink.Done.size(), c.checked) << c.stopAfter;
    EXPECT_EQ(segments.Begun, c.begun) << c.stopAfter;
    // Asked before the first segment and after each one checked.
    EXPECT_EQ(sink.Asked, static_cast<std::int32_t>(c.checked) + 1) << c.stopAfter;
  }
}

TEST(CheckLoop, ReportsEachSegmentInOrderWithARunningWordCountThatWraps) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  TScriptedSegments segments({{0, kMax - 10}, {3, 10}, {1, 5}, {0, 0}});
  TRecordingSink sink;
  // The count goes on from what the caller holds.
  std::int32_t words = 4;
  EXPECT_TRUE(RunCheckLoop(segments, sink, words));
  ASSERT_EQ(sink.Done.size(), 4u);
  // From 4, adding kMax - 10 gives kMax - 6. Ten more is four past kMax, which wraps to the
  // minimum plus 3; five more gives plus 8, and the empty segment leaves it there.
  const std::int32_t expected[] = {kMax - 6, std::numeric_limits<std::int32_t>::min() + 3,
                                   std::numeric_limits<std::int32_t>::min() + 8,
                                   std::numeric_limits<std::int32_t>::min() + 8};
  const std::int32_t found[] = {0, 3, 1, 0};
  const std::int32_t examined[] = {kMax - 10, 10, 5, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sink.Done[i].Index, static_cast<std::int64_t>(i));
    EXPECT_EQ(sink.Done[i].Found, found[i]) << i;
    EXPECT_EQ(sink.Done[i].Words, examined[i]) << i;
    EXPECT_EQ(sink.Done[i].WordCount, expected[i]) << i;
  }
  EXPECT_EQ(words, expected[3]);
}

TEST(CheckLoop, AnExceptionLeavesTheCountOfTheSegmentsBeforeIt) {
  class TFailingThird : public TScriptedSegments {
   public:
    TFailingThird() : TScriptedSegments({{0, 2}, {0, 3}, {0, 4}}) {}
    bool CheckNext(std::int32_t& aFound, std::int32_t& aWords) override {
      // Checked is 2 when the third call comes in. Throwing before the base call keeps it there.
      if (Checked == 2)
        throw std::runtime_error("engine failure");
      return TScriptedSegments::CheckNext(aFound, aWords);
    }
  } segments;
  TRecordingSink sink;
  std::int32_t words = 0;
  EXPECT_THROW(RunCheckLoop(segments, sink, words), std::runtime_error);
  // 2 + 3: the caller's variable must be updated segment by segment, as a total stored only on
  // return would still be 0 here.
  EXPECT_EQ(words, 5);
  EXPECT_EQ(sink.Done.size(), 2u);
}

TEST(CheckSegmentList, RereadsTheSpecialWordsOnceThenHandsOverEveryWordWithItsSegmentInOrder) {
  test::TFakeSpeller speller;
  speller.FKnown = {u"b"};
  std::vector<std::int32_t> reloadsAtCheck;
  // Notes the reload count at the moment of a check. Four ones prove that the reload came before
  // the first check and was not repeated; the final count alone would not show the order.
  speller.FOnCheck = [&](const TSegmentData&) { reloadsAtCheck.push_back(speller.FReloadCount); };
  const TSegmentList segments = test::MakeSegments({u"a b", u"c", u"", u"a d b"});
  std::vector<std::pair<std::u16string, const TSegmentData*>> handed;
  TRecordingSink sink;
  std::int32_t words = 0;
  const TQVSpellerOptions options{CQvsoExcludeUppercaseWords};
  EXPECT_TRUE(CheckSegmentList(
      speller, segments, options,
      [&](const std::u16string& aWord, const TSegmentData& aSegment) {
        // Keeps the address, not a copy, so the comparison below tells the "a" of the first
        // segment from the "a" of the fourth.
        handed.emplace_back(aWord, &aSegment);
      },
      sink, words));
  EXPECT_EQ(reloadsAtCheck, (std::vector<std::int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(speller.FLastOptions, options);
  const std::vector<std::pair<std::u16string, const TSegmentData*>> expected = {
      {u"a", segments[0].get()},
      {u"c", segments[1].get()},
      {u"a", segments[3].get()},
      {u"d", segments[3].get()}};
  EXPECT_EQ(handed, expected);
  ASSERT_EQ(sink.Done.size(), 4u);
  const std::int32_t found[] = {1, 1, 0, 2};
  const std::int32_t examined[] = {2, 1, 0, 3};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sink.Done[i].Found, found[i]) << i;
    EXPECT_EQ(sink.Done[i].Words, examined[i]) << i;
  }
  EXPECT_EQ(words, 6);
}

TEST(CheckSegmentList, AStopBeforeTheFirstSegmentReadsAndChecksNothing) {
  test::TFakeSpeller speller;
  const TSegmentList segments = test::MakeSegments({u"a", u"b"});
  TRecordingSink sink(-1);
  std::int32_t words = 0;
  std::int32_t handed = 0;
  EXPECT_FALSE(CheckSegmentList(
      speller, segments, kDefaultSpellerOptions,
      [&](const std::u16string&, const TSegmentData&) { ++handed; }, sink, words));
  // The sink is asked before the special words are read, so a cancelled check does not even reload
  // them.
  EXPECT_EQ(speller.FReloadCount, 0);
  EXPECT_EQ(speller.FCheckCount, 0);
  EXPECT_EQ(handed, 0);
}

}  // namespace
}  // namespace qv
