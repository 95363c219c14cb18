/*
 * Counts the work of a check run and decides by tick count when the window appears, refreshes and
 * lets messages through. AddSegment and AddSegmentData feed the counters, ShowWhenDue opens the
 * window, and UpdateData sends a snapshot to the view. Cancel arrives through the view's handler
 * while messages are processed, so it can change FUserCancel in the middle of a call; from then on
 * both feeding methods return at once without counting.
 */
#include "ui/progress_dialog.h"

#include <utility>

#include "platform/clock.h"
#include "platform/number_format.h"
#include "ui/progress_view_factory.h"

namespace qv {

namespace {

constexpr std::uint32_t kStartDelay = 2000;
constexpr std::uint32_t kRefreshInterval = 1000;
constexpr std::uint32_t kMessageInterval = 25;

}  // namespace

TProgressDialog::TProgressDialog() : TProgressDialog(CreatePlatformProgressView()) {}

TProgressDialog::TProgressDialog(std::unique_ptr<IProgressView> aView) : FView(std::move(aView)) {
  FView->SetCancelHandler([this] { CancelButtonClick(); });
  const std::uint32_t now = platform::TickCount();
  // Sharing one deadline lets the first refresh happen in the same call that shows the window, so
  // it need not stay empty for another second.
  FStartTime = FLastTime = now + kStartDelay;
  FNextMessageTime = now + kMessageInterval;
}

TProgressDialog::~TProgressDialog() {
  // The handler captures this, so it is removed while the object is still whole; the view itself
  // is destroyed after this body.
  FView->SetCancelHandler(nullptr);
}

bool TProgressDialog::ShowWhenDue(std::uint32_t aNow) {
  if (!FView->Visible() && platform::TickIsPast(aNow, FStartTime))
    FView->Show();
  return FView->Visible();
}

bool TProgressDialog::AddSegment() {
  if (FUserCancel)
    return false;
  // Most calls only count: the clock is read on 15 of 16.
  const bool skip = FSegmentCount % 16 == 0;
  ++FSegmentCount;
  if (skip)
    return false;
  const std::uint32_t now = platform::TickCount();
  if (!ShowWhenDue(now) || !platform::TickIsPast(now, FLastTime))
    return false;
  FLastTime = now + kRefreshInterval;
  UpdateData();
  // This is where a Cancel click gets in while segments are being collected. The call still
  // returns true after one, so callers have to poll UserCancel.
  FView->ProcessMessages();
  return true;
}

bool TProgressDialog::AddSegmentData(bool aWithErrors, std::int32_t aWordCount,
                                     std::int32_t aWordErrorCount) {
  if (FUserCancel)
    return false;
  const bool skip = FSegmentsDone % 4096 == 0;
  ++FSegmentsDone;
  if (aWithErrors)
    ++FSegmentsWithErrors;
  // The word totals replace the old values, unlike the segment counters, which are incremented
  // here.
  FWordCount = aWordCount;
  FWordErrorCount = aWordErrorCount;
  if (skip)
    return false;
  const std::uint32_t now = platform::TickCount();
  // Messages are let through by time, not per segment: each look at the queue is costly
  // (a round trip to the server under Wine), and a Cancel click still comes through
  // within a few hundredths of a second.
  if (!platform::TickIsPast(FNextMessageTime, now)) {
    // Counted from now, not from the old deadline, so a long pause is followed by one look at the
    // queue and not a burst of them.
    FNextMessageTime = now + kMessageInterval;
    FView->ProcessMessages();
    // Cancel may have been pressed just now; the window is then hidden and stays so.
    if (FUserCancel)
      return false;
  }
  if (!ShowWhenDue(now) || !platform::TickIsPast(now, FLastTime))
    return false;
  FLastTime = now + kRefreshInterval;
  UpdateData();
  return true;
}

void TProgressDialog::UpdateData() {
  TProgressDisplay display;
  display.SegmentCount = platform::FormatWholeNumber(FSegmentCount);
  display.SegmentsDone = platform::FormatWholeNumber(FSegmentsDone);
  display.SegmentsWithErrors = platform::FormatWholeNumber(FSegmentsWithErrors);
  display.WordCount = platform::FormatWholeNumber(FWordCount);
  display.WordErrorCount = platform::FormatWholeNumber(FWordErrorCount);
  display.Percent = ProgressPercent(FSegmentsDone, FSegmentCount);
  display.Counts = TProgressCounts{FSegmentCount, FSegmentsDone, FSegmentsWithErrors, FWordCount,
                                   FWordErrorCount};
  FView->Display(display);
}

// Clearing the flag does not show the window; the next due check in a feeding method does.
void TProgressDialog::SetUserCancel(bool aValue) {
  if (aValue == FUserCancel)
    return;
  FUserCancel = aValue;
  if (aValue)
    FView->Hide();
}

void TProgressDialog::CancelButtonClick() {
  SetUserCancel(true);
  FView->ProcessMessages();
}

std::int32_t ProgressPercent(std::int32_t aDone, std::int32_t aCount) {
  if (aCount <= 0)
    return 0;
  // The division truncates: 2 of 3 gives 66, and 100 appears only once every counted segment is
  // done.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(aDone) * 100 / aCount);
}

namespace {

TProgressViewWrapper& ProgressViewWrapper() {
  static TProgressViewWrapper wrapper;
  return wrapper;
}

}  // namespace

void SetProgressViewWrapper(TProgressViewWrapper aWrapper) {
  ProgressViewWrapper() = std::move(aWrapper);
}

std::unique_ptr<TProgressDialog> MakeProgressDialog(std::unique_ptr<IProgressView> aView) {
  // The platform's view is filled in first, so the wrapper gets that one too. The wrapper must
  // return a view, because the constructor uses it unchecked.
  if (!aView)
    aView = CreatePlatformProgressView();
  if (ProgressViewWrapper())
    aView = ProgressViewWrapper()(std::move(aView));
  return std::make_unique<TProgressDialog>(std::move(aView));
}

}  // namespace qv
