// A whole review run: Execute, the check with and without the progress window, the
// statistics, failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/unit/ui/review_fixture.h"
#include "ui/headless_progress_view.h"
#include "ui/review_view_factory.h"

namespace qv::test {
namespace {

using ReviewRun = ReviewFixture;

// A progress window whose view says when it is destroyed.
class TWatchedProgress {
 public:
  TWatchedProgress() {
    auto view = std::make_unique<TDestructionNotingView>(FAlive);
    FView = view.get();
    FWindow = MakeProgressDialog(std::move(view));
  }
  // The window, for Execute to take over.
  std::unique_ptr<TProgressDialog> Take() { return std::move(FWindow); }
  TProgressDialog& Window() { return *FWindow; }
  bool Alive() const { return FAlive; }

 private:
  class TDestructionNotingView : public THeadlessProgressView {
   public:
    explicit TDestructionNotingView(bool& aAlive) : FAlive(aAlive) { FAlive = true; }
    ~TDestructionNotingView() override { FAlive = false; }
    TDestructionNotingView(const TDestructionNotingView&) = delete;
    TDestructionNotingView& operator=(const TDestructionNotingView&) = delete;

   private:
    bool& FAlive;
  };

  bool FAlive = false;
  THeadlessProgressView* FView = nullptr;
  std::unique_ptr<TProgressDialog> FWindow;
};

// Notes whether the progress window still existed when the dialog was shown.
class TWatchingView : public THeadlessReviewView {
 public:
  TWatchingView(TReviewScript aScript, const TWatchedProgress& aProgress)
      : THeadlessReviewView(std::move(aScript)), FProgress(aProgress) {}
  std::int32_t ShowModal(TSpellerConfirmDialog& aDialog) override {
    progressAtShow = FProgress.Alive() || aDialog.ProgressDialog() != nullptr;
    return THeadlessReviewView::ShowModal(aDialog);
  }
  bool progressAtShow = true;

 private:
  const TWatchedProgress& FProgress;
};

TEST_F(ReviewRun, NoReviewWithoutAnEnabledSpeller) {
  Record(discarded_, {"teh"});
  segments_ = MakeSegments({u"teh wrod"});
  speller_->FEnabled = false;
  for (IQVSpellerRef speller : {IQVSpellerRef(speller_), IQVSpellerRef()}) {
    TWatchedProgress progress;
    THeadlessReviewView view({TReviewStep::Ok()});
    options_.WorkingMode = wmDiscard;
    EXPECT_EQ(TSpellerConfirmDialog::Execute(view, options_, segments_, &confirmed_, &discarded_,
                                             speller, progress.Take()),
              2);
    EXPECT_EQ(view.ShowModalCount(), 0);
    EXPECT_FALSE(progress.Alive());
    EXPECT_EQ(TextsOf(discarded_), Texts{"teh"});
  }
  EXPECT_EQ(speller_->FCheckCount, 0);
}

// A review of "teh wrod" with wrod confirmed before, opened in the accept mode with
// abbreviations excluded: it swaps to the discard mode, discards teh and ends with aLast.
// The check runs with the options given, and the progress window is gone when it shows.
class ReviewRunEnding : public ReviewFixture {
 protected:
  std::int32_t SwapDiscardAndEndWith(TReviewStep aLast) {
    segments_ = MakeSegments({u"teh wrod"});
    Record(confirmed_, {"wrod"});
    TWatchedProgress progress;
    TWatchingView view(
        {TReviewStep::SetWorkingMode(wmDiscard), TReviewStep::Discard(u"teh"), std::move(aLast)},
        progress);
    options_.WorkingMode = wmAccept;
    options_.Speller = TQVSpellerOptions{CQvsoExcludeAbbreviations};
    const std::int32_t result = TSpellerConfirmDialog::Execute(
        view, options_, segments_, &confirmed_, &discarded_, speller_, progress.Take());
    EXPECT_FALSE(view.progressAtShow);
    EXPECT_EQ(speller_->FLastOptions, TQVSpellerOptions{CQvsoExcludeAbbreviations});
    return result;
  }
};

TEST_F(ReviewRunEnding, OkWritesBackTheModeAndTheDecisions) {
  EXPECT_EQ(SwapDiscardAndEndWith(TReviewStep::Ok()), 1);
  // Swapping kept wrod an error; discarding teh made it a false alarm.
  EXPECT_EQ(options_.WorkingMode, wmDiscard);
  EXPECT_EQ(InstancesOf(confirmed_), Texts{"wrod:1"});
  EXPECT_EQ(InstancesOf(discarded_), Texts{"teh:1"});
}

TEST_F(ReviewRunEnding, CancelWritesNothing) {
  EXPECT_EQ(SwapDiscardAndEndWith(TReviewStep::Cancel()), 2);
  EXPECT_EQ(options_.WorkingMode, wmAccept);
  EXPECT_EQ(TextsOf(confirmed_), Texts{"wrod"});
  EXPECT_EQ(TextsOf(discarded_), Texts{});
}

TEST_F(ReviewRun, ExecuteUsesTheViewOfTheFactory) {
  segments_ = MakeSegments({u"teh"});
  options_.WorkingMode = wmDiscard;
  void* seenOwner = nullptr;
  int owner = 0;
  TReviewScript script;
  const TReviewViewFactory previous = SetReviewViewFactory([&](void* aOwner) {
    seenOwner = aOwner;
    return std::make_unique<THeadlessReviewView>(script);
  });
  // A user who does nothing closes the window: Cancel.
  EXPECT_EQ(TSpellerConfirmDialog::Execute(nullptr, options_, segments_, &confirmed_, &discarded_,
                                           speller_),
            2);
  script = {TReviewStep::Ok()};
  EXPECT_EQ(TSpellerConfirmDialog::Execute(&owner, options_, segments_, &confirmed_, &discarded_,
                                           speller_),
            1);
  SetReviewViewFactory(previous);
  EXPECT_EQ(seenOwner, &owner);
  EXPECT_EQ(TextsOf(confirmed_), Texts{"teh"});
}

TEST_F(ReviewRun, CancelAtTheFirstRefreshChecksNothing) {
  segments_ = MakeSegments({u"teh", u"wrod"});
  // Pressed before the check starts: its first refresh sees it.
  TWatchedProgress progress;
  progress.Window().CancelButtonClick();
  THeadlessReviewView view({TReviewStep::Ok()});
  EXPECT_EQ(TSpellerConfirmDialog::Execute(view, options_, segments_, &confirmed_, &discarded_,
                                           speller_, progress.Take()),
            2);
  EXPECT_EQ(speller_->FCheckCount, 0);
  EXPECT_EQ(speller_->FReloadCount, 0);
  EXPECT_EQ(view.ShowModalCount(), 0);
  EXPECT_FALSE(progress.Alive());
}

TEST_F(ReviewRun, CancelDuringTheCheckStopsAfterThatSegment) {
  segments_ = MakeSegments({u"a1", u"a2", u"a3", u"a4", u"a5"});
  TWatchedProgress watched;
  TProgressDialog& progress = watched.Window();
  speller_->FOnCheck = [&](const TSegmentData& aSegment) {
    if (aSegment.Target() == u"a3")
      progress.CancelButtonClick();
  };
  THeadlessReviewView view({TReviewStep::Ok()});
  EXPECT_EQ(TSpellerConfirmDialog::Execute(view, options_, segments_, &confirmed_, &discarded_,
                                           speller_, watched.Take()),
            2);
  EXPECT_EQ(speller_->FCheckCount, 3);
  EXPECT_EQ(view.ShowModalCount(), 0);
}

TEST_F(ReviewRun, ProgressWindowCountsTheCheckAndShowsTheFinalCounts) {
  auto progressView = std::make_unique<THeadlessProgressView>();
  THeadlessProgressView* shown = progressView.get();
  progress_ = MakeProgressDialog(std::move(progressView));
  TProgressDialog& progress = *progress_;
  speller_->FKnown = {u"ok"};
  auto& dialog = Check(wmDiscard, {u"ok teh", u"ok ok", u"teh wrod ok"});
  EXPECT_EQ(progress.SegmentsDone(), 3);
  EXPECT_EQ(progress.SegmentsWithErrors(), 2);
  EXPECT_EQ(progress.WordCount(), 7);
  EXPECT_EQ(progress.WordErrorCount(), 2);  // distinct words
  EXPECT_EQ(dialog.WordCount(), 7);
  EXPECT_EQ(shown->BringToFrontCount(), 1);
  EXPECT_TRUE(shown->Visible());
  EXPECT_EQ(shown->LastDisplay().SegmentsDone, u"3");
  // With the progress window the status-bar bar stays out of it.
  EXPECT_TRUE(view_.CheckProgressPositions().empty());
}

TEST_F(ReviewRun, StatusBarBarMovesEvery4096SegmentsAtMostOncePerSecond) {
  std::vector<std::u16string> targets(3 * 4096 + 1, u"w");
  std::int32_t checked = 0;
  // Five seconds pass early on; the bar then catches up a second at a time.
  speller_->FOnCheck = [&](const TSegmentData&) {
    if (++checked == 2)
      clock_.Advance(5000);
  };
  Check(wmDiscard, targets);
  EXPECT_EQ(view_.CheckProgressMaximum(), 3 * 4096 + 1);
  EXPECT_EQ(view_.CheckProgressPositions(), (std::vector<std::int32_t>{0, 4097, 8193, 12289}));
  EXPECT_FALSE(view_.CheckProgressVisible());
  // Without the jump the deadline is never passed.
  checked = 10;
  dialog_->SpellerCheck();
  EXPECT_EQ(view_.CheckProgressPositions().size(), 5u);  // only the new 0
}

TEST_F(ReviewRun, StatisticsShowTimeWordsAndRate) {
  struct Case {
    std::uint32_t elapsed;
    int words;
    const char16_t* text;
  };
  const Case cases[] = {
      {0, 3, u"Elapsed Time 0ms    Total Words: 3         "},
      {250, 1000, u"Elapsed Time 250ms    Total Words: 1,000        (4,000 word/s)"},
      {9999, 3, u"Elapsed Time 9999ms    Total Words: 3            (0 word/s)"},
      {12345, 1234567, u"Elapsed Time: 12s    Total Words: 1,234,567    (100,005 word/s)"},
  };
  for (const Case& c : cases) {
    std::u16string target;
    for (int i = 0; i < c.words; ++i)
      target += u"ok ";
    speller_->FKnown = {u"ok"};
    speller_->FOnCheck = [&](const TSegmentData&) { clock_.Advance(c.elapsed); };
    Check(wmDiscard, {target});
    EXPECT_EQ(dialog_->ElapsedTime(), c.elapsed);
    EXPECT_EQ(Utf16ToUtf8(view_.StatusText()), Utf16ToUtf8(c.text));
  }
}

TEST_F(ReviewRun, ErrorInTheCheckLeavesNothingBehind) {
  segments_ = MakeSegments({u"teh", u"wrod"});
  speller_->FOnCheck = [&](const TSegmentData& aSegment) {
    clock_.Advance(30);
    if (aSegment.Target() == u"wrod")
      throw std::runtime_error("engine failure");
  };
  // Without the progress window: the status-bar bar must be hidden again.
  THeadlessReviewView view;
  TSpellerConfirmDialog dialog(view);
  dialog.Prepare(options_, segments_, &confirmed_, &discarded_, speller_);
  EXPECT_THROW(dialog.RunCheck(false), std::runtime_error);
  EXPECT_EQ(dialog.ElapsedTime(), 60u);
  EXPECT_EQ(view.UpdateDepth(), 0);
  EXPECT_FALSE(view.CheckProgressVisible());
  // Through Execute: the progress window goes as well.
  TWatchedProgress progress;
  THeadlessReviewView executed({TReviewStep::Ok()});
  EXPECT_THROW(TSpellerConfirmDialog::Execute(executed, options_, segments_, &confirmed_,
                                              &discarded_, speller_, progress.Take()),
               std::runtime_error);
  EXPECT_FALSE(progress.Alive());
  EXPECT_EQ(executed.UpdateDepth(), 0);
}

TEST_F(ReviewRun, ApplyingOptionsRechecksWithThem) {
  Record(confirmed_, {"wrod"});
  auto& dialog = Check(wmAccept, {u"teh wrod"});
  EXPECT_EQ(view_.ModeChanges(), std::vector<TWorkingMode>{wmAccept});
  EXPECT_EQ(view_.FrameOptions(), kDefaultSpellerOptions);
  dialog.OptionsFrameApply(TQVSpellerOptions{CQvsoExcludeUppercaseWords});
  EXPECT_EQ(speller_->FLastOptions, TQVSpellerOptions{CQvsoExcludeUppercaseWords});
  EXPECT_EQ(Excluded(), Texts{"wrod"});
  EXPECT_EQ(speller_->FCheckCount, 2);
}

TEST_F(ReviewRun, ResultsLeaveTheReviewListsEmpty) {
  // The words now belong to the caller's lists (or are gone); the review must not
  // keep referring to them.
  auto& dialog = Check(wmAccept, {u"teh wrod"});
  dialog.DiscardWord(u"teh");
  dialog.StoreResults();
  EXPECT_EQ(dialog.RowCount(), 0);
  EXPECT_TRUE(dialog.Excluded().Empty());
  EXPECT_EQ(dialog.Pending().Count(), 0);
  EXPECT_EQ(TextsOf(confirmed_), Texts{"teh"});
}

}  // namespace
}  // namespace qv::test
