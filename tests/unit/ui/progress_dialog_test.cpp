/*
 * Drives TProgressDialog without a real window or real waiting: the tests move a fake millisecond
 * clock, feed segments in through AddSegment (received) and AddSegmentData (checked), then read
 * the outcome from the dialog's counters or from what the headless view recorded. The dialog takes
 * its deadlines from the moment it is created, so a test that needs another start time sets the
 * clock before calling Create. The dialog owns the view, and the fixture keeps a plain pointer to
 * it, which is good while the latest created dialog lives.
 */
#include "ui/progress_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/support/fake_clock.h"
#include "tests/support/pinned_number_locale.h"
#include "ui/headless_progress_view.h"

namespace qv {
namespace {

class ProgressDialogTest : public testing::Test {
 protected:
  // Created at the clock's start, so the window may appear from start + 2000 on.
  std::unique_ptr<TProgressDialog> Create() {
    auto view = std::make_unique<THeadlessProgressView>();
    // The pointer is taken before the move, which leaves the local unique_ptr null. A further
    // Create points view_ at the new dialog's view.
    view_ = view.get();
    return std::make_unique<TProgressDialog>(std::move(view));
  }

  // AddSegment at each given time; returns which calls refreshed the window.
  std::vector<bool> AddSegmentsAt(TProgressDialog& dialog, const std::vector<std::uint32_t>& at) {
    std::vector<bool> refreshed;
    for (std::uint32_t time : at) {
      // The clock moves before the call, so the result at an index belongs to the time at that
      // index. Repeated times are allowed and give several calls in the same millisecond.
      clock_.Set(time);
      refreshed.push_back(dialog.AddSegment());
    }
    return refreshed;
  }

  test::TFakeClock clock_{1000};
  // Expected texts such as "1,234" depend on the thousands separator, so the number format must
  // not follow the machine's settings.
  test::TPinnedNumberLocale locale_;
  THeadlessProgressView* view_ = nullptr;
};

TEST_F(ProgressDialogTest, EachRunsWindowIsItsOwnWithTheViewWrappedWhileAWrapperIsSet) {
  std::vector<IProgressView*> wrapped;
  // The wrapper hands back the view it was given, so the dialog's View() must still be the
  // original object. It holds the local vector by reference and has to be removed before this test
  // returns.
  SetProgressViewWrapper([&wrapped](std::unique_ptr<IProgressView> aView) {
    wrapped.push_back(aView.get());
    return aView;
  });
  auto firstView = std::make_unique<THeadlessProgressView>();
  IProgressView* first = firstView.get();
  std::unique_ptr<TProgressDialog> firstWindow = MakeProgressDialog(std::move(firstView));
  EXPECT_EQ(&firstWindow->View(), first);
  firstWindow->SetUserCancel(true);
  // A run that never ended keeps its cancel to itself; the next run starts afresh.
  std::unique_ptr<TProgressDialog> second =
      MakeProgressDialog(std::make_unique<THeadlessProgressView>());
  EXPECT_FALSE(second->UserCancel());
  EXPECT_TRUE(firstWindow->UserCancel());
  EXPECT_EQ(wrapped.size(), 2u);
  EXPECT_EQ(wrapped[0], first);
  SetProgressViewWrapper({});
  // With the wrapper cleared, this third dialog leaves the recorded count at 2.
  MakeProgressDialog(std::make_unique<THeadlessProgressView>());
  EXPECT_EQ(wrapped.size(), 2u);
}

TEST_F(ProgressDialogTest, DisplayCarriesTheCountersAsNumbersToo) {
  auto dialog = Create();
  for (int i = 0; i < 3; ++i)
    dialog->AddSegment();
  dialog->AddSegmentData(true, 1234, 5);
  // The clock still stands at 1000, so no call so far has sent anything to the view; UpdateData
  // sends the counters regardless of the deadlines.
  dialog->UpdateData();
  const TProgressDisplay& shown = view_->LastDisplay();
  EXPECT_EQ(shown.SegmentsDone, u"1");
  EXPECT_EQ(shown.WordCount, u"1,234");
  const TProgressCounts& counts = shown.Counts;
  EXPECT_EQ(std::vector<std::int32_t>({counts.SegmentCount, counts.SegmentsDone,
                                       counts.SegmentsWithErrors, counts.WordCount,
                                       counts.WordErrorCount}),
            std::vector<std::int32_t>({3, 1, 1, 1234, 5}));
}

TEST_F(ProgressDialogTest, WorkWithinTwoSecondsNeverShowsTheWindow) {
  auto dialog = Create();
  std::vector<std::uint32_t> times;
  // The last of these 41 calls falls exactly on 3000, creation plus 2000, which is still too
  // early: the deadline must be passed, not just reached.
  for (std::uint32_t t = 1000; t <= 3000; t += 50)
    times.push_back(t);
  for (bool refreshed : AddSegmentsAt(*dialog, times))
    EXPECT_FALSE(refreshed);
  EXPECT_FALSE(view_->Visible());
  EXPECT_EQ(view_->DisplayCount(), 0);
  EXPECT_EQ(dialog->SegmentCount(), static_cast<std::int32_t>(times.size()));
}

TEST_F(ProgressDialogTest, AppearsAfterTwoSecondsThenRefreshesAtMostOncePerSecond) {
  auto dialog = Create();
  // Call 1 (count 0) only counts; from call 2 on the clock is read.
  const std::vector<std::uint32_t> times = {3001, 3001, 3500, 4000, 4001, 4002, 5002, 5003};
  // The refresh at 3001 sets the next deadline to 4001, so 4001 itself is refused and 4002
  // accepted; that moves it to 5002, and 5003 is the third refresh.
  const std::vector<bool> expected = {false, true, false, false, false, true, false, true};
  EXPECT_EQ(AddSegmentsAt(*dialog, times), expected);
  EXPECT_TRUE(view_->Visible());
  EXPECT_EQ(view_->ShowCount(), 1);
  EXPECT_EQ(view_->DisplayCount(), 3);
  EXPECT_EQ(view_->ProcessMessagesCount(), 3);
  // The eighth call refreshes, and its own segment is already in the number shown.
  EXPECT_EQ(view_->LastDisplay().SegmentCount, u"8");
}

TEST_F(ProgressDialogTest, EverySixteenthSegmentIsCountedWithoutReadingTheClock) {
  auto dialog = Create();
  for (int call = 1; call <= 48; ++call) {
    // Comparing the read counter around the call tells whether the clock was consulted, whatever
    // time it holds.
    const std::int64_t before = clock_.Reads();
    dialog->AddSegment();
    const bool read = clock_.Reads() > before;
    // Calls 1, 17, 33 find the count at 0, 16, 32.
    EXPECT_EQ(read, call % 16 != 1) << "call " << call;
  }
  EXPECT_EQ(dialog->SegmentCount(), 48);
}

TEST_F(ProgressDialogTest, TimingHoldsAcrossTheWrapOfTheTickCount) {
  // Created 1000 ms before the count wraps: the window may appear 1000 ms after it,
  // not at once.
  clock_.Set(0xFFFFFC18);
  auto early = Create();
  // The deadline is 0xFFFFFC18 + 2000, which wraps to 0x3E8. A plain comparison of the two values
  // would take 0xFFFFFFFF as past it and show the window on the second call.
  EXPECT_EQ(AddSegmentsAt(*early, {0xFFFFFC18, 0xFFFFFFFF, 0x00000000, 0x000003E8, 0x000003E9}),
            (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(view_->ShowCount(), 1);
  // This destroys the view too, so view_ must not be used again until the next Create.
  early.reset();
  // Created 4096 ms before the wrap: its deadlines lie before the wrap and the count
  // passes them after it; the window must still appear and refresh.
  clock_.Set(0xFFFFF000);
  auto late = Create();
  // At 0x10, 4112 ms have gone by since creation, so the second call shows the window. The next
  // deadline is 16 + 1000 = 0x3F8, passed at 0x3F9.
  EXPECT_EQ(AddSegmentsAt(*late, {0x00000010, 0x00000010, 0x000003F8, 0x000003F9}),
            (std::vector<bool>{false, true, false, true}));
  EXPECT_TRUE(view_->Visible());
}

TEST_F(ProgressDialogTest, CheckedSegmentsCountAndRefreshOutsideMultiplesOf4096) {
  auto dialog = Create();
  clock_.Set(3001);
  // Call 1 (done 0) only stores; call 2 shows and refreshes; call 3 is too early.
  EXPECT_FALSE(dialog->AddSegmentData(true, 10, 1));
  EXPECT_TRUE(dialog->AddSegmentData(false, 25, 2));
  // The word figures are running totals that replace the stored ones: after 10 and 25 the count is
  // 1200000, not the sum. The flag, in contrast, adds one segment with errors per true.
  EXPECT_FALSE(dialog->AddSegmentData(true, 1200000, 3));
  EXPECT_EQ(dialog->SegmentsDone(), 3);
  EXPECT_EQ(dialog->SegmentsWithErrors(), 2);
  EXPECT_EQ(dialog->WordCount(), 1200000);
  EXPECT_EQ(dialog->WordErrorCount(), 3);
  EXPECT_EQ(view_->ProcessMessagesCount(), 1);  // call 2; call 3 comes at the same moment
  // Call 3 did not refresh, so the view still holds the figures of call 2 until this.
  dialog->UpdateData();
  const TProgressDisplay& shown = view_->LastDisplay();
  EXPECT_EQ(shown.SegmentsDone, u"3");
  EXPECT_EQ(shown.SegmentsWithErrors, u"2");
  EXPECT_EQ(shown.WordCount, u"1,200,000");
  EXPECT_EQ(shown.WordErrorCount, u"3");
}

TEST_F(ProgressDialogTest, BarShowsTheShareOfSegmentsChecked) {
  struct Case {
    int received, checked, percent;
  };
  // With nothing received the share is 0 even when segments were checked, which also keeps the
  // division from having a zero divisor.
  for (const Case& c :
       {Case{0, 0, 0}, Case{0, 5, 0}, Case{4, 3, 75}, Case{3, 1, 33}, Case{7, 7, 100}}) {
    auto dialog = Create();
    for (int i = 0; i < c.received; ++i)
      dialog->AddSegment();
    for (int i = 0; i < c.checked; ++i)
      dialog->AddSegmentData(false, 0, 0);
    dialog->UpdateData();
    EXPECT_EQ(view_->LastDisplay().Percent, c.percent) << c.checked << " of " << c.received;
  }
}

TEST_F(ProgressDialogTest, CheckingLetsMessagesThroughBy25msAndCancelIsSeenAtTheNextPass) {
  auto dialog = Create();               // at 1000: the first pass is due at 1025
  dialog->AddSegmentData(false, 0, 0);  // done 0: only stores
  struct Step {
    std::uint32_t at;
    int passes;  // message passes so far
  };
  // A pass is due once 25 ms have gone by, the exact moment included, and the next is counted from
  // the pass itself. After 1050 the long gap to 1200 gives one pass, not several, and the next is
  // due at 1225.
  for (const Step& step : {Step{1010, 0}, Step{1024, 0}, Step{1025, 1}, Step{1026, 1},
                           Step{1049, 1}, Step{1050, 2}, Step{1200, 3}, Step{1201, 3}}) {
    clock_.Set(step.at);
    dialog->AddSegmentData(false, 0, 0);
    EXPECT_EQ(view_->ProcessMessagesCount(), step.passes) << "at " << step.at;
  }
  // A click queued now waits for the next pass, 25 ms after the last one.
  view_->SetPendingMessage([this] { view_->ClickCancel(); });
  // 1210 is before 1225, so the queued click is not yet delivered; 1226 lets it through.
  clock_.Set(1210);
  dialog->AddSegmentData(false, 0, 0);
  EXPECT_FALSE(dialog->UserCancel());
  clock_.Set(1226);
  EXPECT_FALSE(dialog->AddSegmentData(false, 0, 0));
  EXPECT_TRUE(dialog->UserCancel());
  const std::int32_t done = dialog->SegmentsDone();
  clock_.Set(1300);
  EXPECT_FALSE(dialog->AddSegmentData(false, 0, 0));
  EXPECT_EQ(dialog->SegmentsDone(), done) << "nothing is counted after Cancel";
}

TEST_F(ProgressDialogTest, BarHoldsPastTwentyOneMillionSegments) {
  // Counted through the window itself: 21,474,837 × 100 no longer fits in 32 bits.
  auto dialog = Create();
  constexpr std::int32_t kSegments = 21474837;
  for (std::int32_t i = 0; i < kSegments; ++i)
    dialog->AddSegment();
  // Half of the odd total rounds down to 10,737,418, a share of 49.99... percent, which is cut to
  // 49 rather than rounded to 50.
  for (std::int32_t i = 0; i < kSegments / 2; ++i)
    dialog->AddSegmentData(false, 0, 0);
  dialog->UpdateData();
  EXPECT_EQ(view_->LastDisplay().Percent, 49);
  for (std::int32_t i = kSegments / 2; i < kSegments; ++i)
    dialog->AddSegmentData(false, 0, 0);
  dialog->UpdateData();
  EXPECT_EQ(view_->LastDisplay().Percent, 100);
}

TEST(ProgressPercent, HoldsForLargeProjects) {
  EXPECT_EQ(ProgressPercent(22000000, 22000000), 100);  // the 32-bit product would overflow
  EXPECT_EQ(ProgressPercent(2147483647, 2147483647), 100);
  // The checked count comes first, the received count second.
  EXPECT_EQ(ProgressPercent(1073741823, 2147483647), 49);
  // A negative total gives 0 instead of a negative percentage.
  EXPECT_EQ(ProgressPercent(5, -1), 0);
}

TEST_F(ProgressDialogTest, CancelHidesOnceAndStopsAllCounting) {
  auto dialog = Create();
  clock_.Set(3001);
  dialog->AddSegment();
  dialog->AddSegment();
  ASSERT_TRUE(view_->Visible());
  dialog->SetUserCancel(true);
  dialog->SetUserCancel(true);
  EXPECT_TRUE(dialog->UserCancel());
  EXPECT_FALSE(view_->Visible());
  EXPECT_EQ(view_->HideCount(), 1);
  // Long past any refresh deadline, so it is the cancel that keeps the window hidden and the
  // counters still.
  clock_.Set(9000);
  EXPECT_FALSE(dialog->AddSegment());
  EXPECT_FALSE(dialog->AddSegmentData(true, 5, 5));
  EXPECT_EQ(dialog->SegmentCount(), 2);
  EXPECT_EQ(dialog->SegmentsDone(), 0);
  EXPECT_FALSE(view_->Visible());
}

TEST_F(ProgressDialogTest, CancelButtonSetsTheFlagAndLetsMessagesThrough) {
  auto dialog = Create();
  view_->ClickCancel();
  EXPECT_TRUE(dialog->UserCancel());
  // No segment was added, so this one pass comes from the click itself.
  EXPECT_EQ(view_->ProcessMessagesCount(), 1);
}

TEST_F(ProgressDialogTest, CancelDuringACheckedSegmentKeepsTheWindowHidden) {
  auto dialog = Create();
  clock_.Set(3001);
  dialog->AddSegmentData(false, 0, 0);
  dialog->AddSegmentData(false, 0, 0);
  ASSERT_TRUE(view_->Visible());
  // Both the message pass and the next refresh, due after 4001, are now open, so the click arrives
  // in the middle of a call that would otherwise refresh the window.
  clock_.Set(5000);
  // The click waits in the queue that the next checked segment lets through.
  view_->SetPendingMessage([this] { view_->ClickCancel(); });
  EXPECT_FALSE(dialog->AddSegmentData(false, 0, 0));
  EXPECT_TRUE(dialog->UserCancel());
  EXPECT_FALSE(view_->Visible());
  // A second show would mean that the call went on to refresh after the cancel had hidden the
  // window.
  EXPECT_EQ(view_->ShowCount(), 1);
}

}  // namespace
}  // namespace qv
