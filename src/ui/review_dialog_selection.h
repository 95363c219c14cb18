// The selection rules of the review dialog around its two lists that need no window:
// what an activation selects, the single selection that follows the focus mark, and the
// state the enabling rules read.
#pragma once

#include "ui/review_dialog_actions.h"
#include "ui/review_dialog_focus.h"

namespace qv {

class TSpellerConfirmDialog;

// Row 0 of the word list gets the focus mark and is selected (other selected rows stay);
// the excluded list's selection is cleared and its entry 0 selected. Returns the list
// that takes the keyboard focus: the word list when it has rows or the excluded list is
// empty, otherwise the excluded list.
TActiveList ApplyActivationSelection(TSpellerConfirmDialog& aDialog);

// With at most one selected row, a focus-marked row that is not selected becomes the only
// selected row, so that the selection follows the arrow keys. True when it changed.
bool SelectionFollowsFocusMark(TSpellerConfirmDialog& aDialog);

TReviewEnablingState ReviewEnablingStateOf(const TSpellerConfirmDialog& aDialog, int aFontSize);

// Whether an activation of the dialog runs its activation rules (font size and first
// rows): the first one, and the one that returns from another of the plug-in's own
// windows opened over the dialog. Switching back from another program runs nothing.
class TReviewActivation {
 public:
  // The dialog became the active window.
  bool Activated();
  // One of the plug-in's own windows opens over the dialog.
  void OwnWindowOpening() { FPending = true; }

 private:
  bool FPending = true;
};

}  // namespace qv
