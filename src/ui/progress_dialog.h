// The progress window of a check run: it appears once the work has lasted two seconds,
// refreshes at most once a second, and its Cancel button sets a flag that the driver
// and the review run poll. The driver makes one per run and owns it while it collects
// the segments, then hands it to the review, whose check feeds it and which destroys it
// before its dialog shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/progress_view.h"

namespace qv {

class TProgressDialog {
 public:
  // With the platform's view: the real window on win32, a headless one natively.
  TProgressDialog();
  // Created hidden.
  explicit TProgressDialog(std::unique_ptr<IProgressView> aView);
  ~TProgressDialog();
  TProgressDialog(const TProgressDialog&) = delete;
  TProgressDialog& operator=(const TProgressDialog&) = delete;

  // One segment received. True when the window was refreshed.
  bool AddSegment();
  // One segment checked, with the caller's running totals. True when refreshed. Pending
  // messages are let through at most every 25 ms, so Cancel is seen then.
  bool AddSegmentData(bool aWithErrors, std::int32_t aWordCount, std::int32_t aWordErrorCount);
  // Writes the counters into the window.
  void UpdateData();

  bool UserCancel() const { return FUserCancel; }
  // Becoming true hides the window.
  void SetUserCancel(bool aValue);
  // The Cancel button's action.
  void CancelButtonClick();

  bool Visible() const { return FView->Visible(); }
  void Show() { FView->Show(); }
  void BringToFront() { FView->BringToFront(); }
  IProgressView& View() { return *FView; }

  std::int32_t SegmentCount() const { return FSegmentCount; }
  std::int32_t SegmentsDone() const { return FSegmentsDone; }
  std::int32_t SegmentsWithErrors() const { return FSegmentsWithErrors; }
  std::int32_t WordCount() const { return FWordCount; }
  std::int32_t WordErrorCount() const { return FWordErrorCount; }

 private:
  // Shows the hidden window once the start delay has passed; true when it is visible.
  bool ShowWhenDue(std::uint32_t aNow);

  std::unique_ptr<IProgressView> FView;
  std::int32_t FSegmentCount = 0;
  std::int32_t FSegmentsDone = 0;
  std::int32_t FSegmentsWithErrors = 0;
  std::int32_t FWordCount = 0;
  std::int32_t FWordErrorCount = 0;
  std::uint32_t FStartTime = 0;        // the window may appear once the tick count is past this
  std::uint32_t FLastTime = 0;         // the next refresh may happen once the count is past this
  std::uint32_t FNextMessageTime = 0;  // checking lets messages through from this moment on
  bool FUserCancel = false;
};

// The bar's percentage, as the window computes it: aDone × 100 ÷ aCount, or 0 when aCount
// is 0 or less. Computed in 64 bits: past 21 million segments the 32-bit product would
// overflow.
std::int32_t ProgressPercent(std::int32_t aDone, std::int32_t aCount);

// The window of a check run, with the view wrapped as SetProgressViewWrapper asks. A null
// view means the platform's.
std::unique_ptr<TProgressDialog> MakeProgressDialog(std::unique_ptr<IProgressView> aView = nullptr);

// Tools: wraps the view of every window MakeProgressDialog makes from now on (the
// platform's or the one given); an empty function wraps nothing.
using TProgressViewWrapper =
    std::function<std::unique_ptr<IProgressView>(std::unique_ptr<IProgressView>)>;
void SetProgressViewWrapper(TProgressViewWrapper aWrapper);

}  // namespace qv
