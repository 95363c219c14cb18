/*
 * Plays a script of review steps against the dialog and records the calls a window would have
 * received. ShowModal is the driver: it runs the steps in order, and the dialog calls back into
 * the recording methods while they run. A step that adds to an addendum selects its word first and
 * then uses the dialog's own selection command, so it takes the same path as a user's choice. A
 * failed addition is shown and counted, and the script continues until a closing step or its end.
 */
#include "ui/headless_review_view.h"

#include <utility>

#include "platform/message_box.h"
#include "speller/addendum_files_list.h"
#include "speller/addendum_names.h"
#include "ui/error_display.h"
#include "ui/speller_confirm_dialog.h"

namespace qv {

namespace {

// False when the addition failed.
bool AddToAddendum(TSpellerConfirmDialog& aDialog, const TReviewStep& aStep) {
  // Without a list of addendums the step does nothing and does not count as failed.
  TOsAddendumFilesList* list = aDialog.Options().Addendums;
  if (list == nullptr)
    return true;
  // A new name is taken as the manage dialog's Add takes it.
  if (list->FindAddendum(aStep.Addendum) == nullptr) {
    if (const std::u16string refusal = AddendumNameRefusal(*list, aStep.Addendum);
        !refusal.empty()) {
      platform::ShowMessage(refusal, kApplicationTitle, platform::MessageIcon::Warning);
      return false;
    }
  }
  TOsAddendumFile& addendum = *list->AddAddendum(aStep.Addendum);
  // A failed save is shown as the window shows it, and the script goes on.
  try {
    // The word list is searched first and the excluded list only when the word is not there. A
    // word in neither leaves both selections alone, and the step still succeeds.
    if (const std::int32_t row = aDialog.UnknownWords().IndexOfText(aStep.Word); row >= 0) {
      // The command takes every selected row, so an older selection has to go first or its words
      // would be added too.
      aDialog.ClearRowSelection();
      aDialog.SetRowSelected(row, true);
      aDialog.AddWordListSelectionToAddendum(addendum, SelectAllSpellings);
    } else if (std::int32_t index = -1; aDialog.IsDiscarded(aStep.Word, index)) {
      aDialog.ClearExcludedSelection();
      aDialog.SetExcludedSelected(index, true);
      aDialog.AddExcludedSelectionToAddendum(addendum, SelectAllSpellings);
    }
  } catch (...) {
    ShowUnhandledError(std::current_exception());
    return false;
  }
  return true;
}

}  // namespace

// The counter is not owned and must outlive the view; it is only ever incremented, so the caller
// sets its starting value.
THeadlessReviewView::THeadlessReviewView(TReviewScript aScript, std::int32_t* aFailedSteps,
                                         TUnmatchedWordHandler aOnUnmatchedWord)
    : FScript(std::move(aScript)),
      FFailedSteps(aFailedSteps),
      FOnUnmatchedWord(std::move(aOnUnmatchedWord)) {}

void THeadlessReviewView::BeginUpdate() {
  ++FUpdateDepth;
}

void THeadlessReviewView::EndUpdate() {
  // Unbalanced, a window would stay frozen or repaint mid-change.
  if (FUpdateDepth <= 0)
    FUnbalancedUpdate = true;
  else
    --FUpdateDepth;
}

void THeadlessReviewView::ShowCheckProgress(std::int32_t aMaximum) {
  FCheckProgressVisible = true;
  FCheckProgressMaximum = aMaximum;
  // The starting position is recorded as well, so each showing of the bar adds a 0 to the
  // positions.
  FCheckProgressPositions.push_back(0);
}

void THeadlessReviewView::SetCheckProgress(std::int32_t aPosition) {
  FCheckProgressPositions.push_back(aPosition);
}

void THeadlessReviewView::HideCheckProgress() {
  FCheckProgressVisible = false;
}

void THeadlessReviewView::ShowCheckStatistics(std::u16string_view aText) {
  FStatusText = aText;
}

void THeadlessReviewView::WorkingModeChanged(TWorkingMode aMode) {
  FModeChanges.push_back(aMode);
}

void THeadlessReviewView::ShowExclusionOptions(TQVSpellerOptions aOptions) {
  FFrameOptions = aOptions;
}

void THeadlessReviewView::FocusWordList() {
  FHasFocusedList = true;
  FFocusedList = rlWordList;
}

void THeadlessReviewView::FocusLastActiveList(TReviewList aWhenNone) {
  // Without windows both lists count as visible.
  if (!FHasFocusedList) {
    // Only the first request takes aWhenNone; from then on the remembered list stays.
    FHasFocusedList = true;
    FFocusedList = aWhenNone;
  }
}

std::int32_t THeadlessReviewView::ShowModal(TSpellerConfirmDialog& aDialog) {
  ++FShowModalCount;
  for (const TReviewStep& step : FScript) {
    const bool namesWord = step.Action == TReviewStep::raDiscardWord ||
                           step.Action == TReviewStep::raAcceptWord ||
                           step.Action == TReviewStep::raAddToAddendum;
    // The handler is told before the step runs, since discarding or accepting can move the word
    // between the lists. The step itself is still carried out afterwards.
    if (namesWord && FOnUnmatchedWord && aDialog.UnknownWords().IndexOfText(step.Word) < 0 &&
        !aDialog.IsDiscarded(step.Word))
      FOnUnmatchedWord(step);
    switch (step.Action) {
      case TReviewStep::raSetWorkingMode:
        aDialog.SetWorkingMode(step.Mode);
        break;
      case TReviewStep::raDiscardWord:
        aDialog.DiscardWord(step.Word);
        break;
      case TReviewStep::raAcceptWord:
        aDialog.AcceptWord(step.Word);
        break;
      case TReviewStep::raDiscardClass:
        aDialog.DiscardWhere(step.Class);
        break;
      case TReviewStep::raAcceptClass:
        aDialog.AcceptWhere(step.Class);
        break;
      case TReviewStep::raAddToAddendum:
        // The addition stands left of the && so that it runs even when no counter was given.
        if (!AddToAddendum(aDialog, step) && FFailedSteps != nullptr)
          ++*FFailedSteps;
        break;
      case TReviewStep::raRecheck:
        aDialog.SpellerCheck();
        break;
      case TReviewStep::raCloseOk:
        // Closing returns at once, so steps after it in the script never run.
        return TSpellerConfirmDialog::mrOk;
      case TReviewStep::raCloseCancel:
        return TSpellerConfirmDialog::mrCancel;
    }
  }
  return TSpellerConfirmDialog::mrCancel;
}

}  // namespace qv
