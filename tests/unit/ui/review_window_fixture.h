// The real review window over the fake speller's check of a few segments, made and not yet
// shown; the tick count is the test's and numbers are en-GB.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "speller/addendum_files_list.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_speller.h"
#include "tests/support/pinned_number_locale.h"
#include "tests/support/scoped_settings_store.h"
#include "tests/support/win32_ui/ui_driver.h"
#include "ui/progress_dialog.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/win32/review_window.h"

namespace qv::test {

// Waits up to three seconds for aDone.
inline bool WaitFor(const std::function<bool()>& aDone) {
  for (int i = 0; i < 300 && !aDone(); ++i)
    Sleep(10);
  return aDone();
}

// The window that asks a question over the review (the active one of the form's thread
// that is not the form), or null.
inline HWND QuestionOver(const TUiDriver& aUi) {
  const HWND active = aUi.ActiveWindow();
  return active != nullptr && active != aUi.Form() ? active : nullptr;
}

// Cancels a review that has changes as a person does: Esc, then Yes to the question.
inline void CancelDiscardingChanges(TUiDriver& aUi) {
  aUi.Keys(L"Esc");
  ASSERT_TRUE(WaitFor([&] { return QuestionOver(aUi) != nullptr; })) << "no question was asked";
  host::SendKeyChord(*host::ParseKeyChord(L"y"));
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(aUi.Form()); }));
}

class ReviewWindowFixture : public testing::Test {
 protected:
  // The dialog after its first check of the targets, with its window made (a test may
  // open several in turn).
  forms::TReviewWindow& Open(const std::vector<std::u16string>& aTargets, TWorkingMode aMode,
                             TOsAddendumFilesList* aAddendums = nullptr) {
    // A window made before goes first: it shows the dialog it was made for.
    view_.DestroyReviewWindow();
    dialog_.reset();
    segments_ = MakeSegments(aTargets);
    dialog_ = std::make_unique<TSpellerConfirmDialog>(view_);
    TReviewOptions options;
    options.WorkingMode = aMode;
    options.Addendums = aAddendums;
    dialog_->Prepare(options, segments_, &confirmed_, &discarded_, speller_);
    dialog_->RunCheck(false);
    return view_.CreateReviewWindow(*dialog_);
  }

  // The review keeps its layout in the user's settings: each test has a store of its own.
  TScopedSettingsStore settings_;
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
