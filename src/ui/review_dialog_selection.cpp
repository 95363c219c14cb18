/*
 * Carries out the review's selection rules by reading and setting the dialog's rows, excluded
 * entries and focus mark. The dialog keeps that state; only TReviewActivation has state of its
 * own, two flags that each activation consumes.
 */
#include "ui/review_dialog_selection.h"

#include <utility>

#include "ui/speller_confirm_dialog.h"

namespace qv {

TActiveList ApplyActivationSelection(TSpellerConfirmDialog& aDialog) {
  const bool hasRows = aDialog.RowCount() > 0;
  if (hasRows) {
    aDialog.SetFocusedRow(0);
    aDialog.SetRowSelected(0, true);
  }
  aDialog.ClearExcludedSelection();
  if (aDialog.Excluded().Empty())
    return TActiveList::WordList;
  aDialog.SetExcludedSelected(0, true);
  aDialog.SetExcludedItemIndex(0);
  return hasRows ? TActiveList::WordList : TActiveList::ExcludedList;
}

bool SelectionFollowsFocusMark(TSpellerConfirmDialog& aDialog) {
  const std::int32_t focused = aDialog.FocusedRow();
  // With row 3 alone selected and the mark on 4, row 4 becomes the selection; with rows 3 and 5
  // both selected nothing changes, so a multiple selection survives.
  if (aDialog.RowCount() == 0 || focused < 0 || aDialog.SelectedRowCount() > 1 ||
      aDialog.RowSelected(focused)) {
    return false;
  }
  aDialog.ClearRowSelection();
  aDialog.SetRowSelected(focused, true);
  return true;
}

TReviewEnablingState ReviewEnablingStateOf(const TSpellerConfirmDialog& aDialog, int aFontSize) {
  TReviewEnablingState state;
  state.FontSize = aFontSize;
  state.RowCount = aDialog.RowCount();
  state.HasSelectedRow = aDialog.SelectedRowCount() > 0;
  state.UnknownWordCount = aDialog.UnknownWords().Count();
  state.ExcludedCount = aDialog.Excluded().Count();
  state.HasSelectedEntry = aDialog.Excluded().SelectedCount() > 0;
  return state;
}

TActivationKind TReviewActivation::Activated() {
  // The first activation also drops an own-window mark set before it, so the next one gives None
  // unless another window opened in between.
  if (std::exchange(FFirst, false)) {
    FOwnWindowOpen = false;
    return TActivationKind::FirstShowing;
  }
  return std::exchange(FOwnWindowOpen, false) ? TActivationKind::ReturnFromOwnWindow
                                              : TActivationKind::None;
}

}  // namespace qv
