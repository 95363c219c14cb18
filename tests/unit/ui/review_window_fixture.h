// The real review window over the fake speller's check of a few segments, made and not yet
// shown; the tick count is the test's and numbers are en-GB.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/fake_clock.h"
#include "tests/support/fake_speller.h"
#include "tests/support/pinned_number_locale.h"
#include "ui/progress_dialog.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/win32/review_window.h"

namespace qv::test {

class ReviewWindowFixture : public testing::Test {
 protected:
  ReviewWindowFixture() { ReleaseProgressDialog(); }

  // The dialog after its first check of the targets, with its window made.
  forms::TReviewWindow& Open(const std::vector<std::u16string>& aTargets, TWorkingMode aMode) {
    segments_ = MakeSegments(aTargets);
    dialog_ = std::make_unique<TSpellerConfirmDialog>(view_);
    TReviewOptions options;
    options.WorkingMode = aMode;
    dialog_->Prepare(options, segments_, &confirmed_, &discarded_, speller_);
    dialog_->RunCheck(false);
    return view_.CreateReviewWindow(*dialog_);
  }

  TFakeClock clock_{50000};
  TPinnedNumberLocale locale_;
  std::shared_ptr<TFakeSpeller> speller_ = std::make_shared<TFakeSpeller>();
  TSegmentList segments_;
  TUnknownWordList confirmed_;
  TUnknownWordList discarded_;
  forms::TReviewView view_{nullptr};
  std::unique_ptr<TSpellerConfirmDialog> dialog_;
};

}  // namespace qv::test
