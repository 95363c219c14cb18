// The selection rules of the review dialog around its two lists that need no window:
// what an activation selects, the single selection that follows the focus mark, and the
// state the enabling rules read.
#pragma once

#include <cstdint>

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

// What an activation of the dialog runs. The first one after showing sets the font size
// and makes the first rows current. A return from another of the plug-in's own windows
// opened over the dialog (About, the addendum dialogs) sets the font size only: the
// selection and the focus the user left stay, so that the next command moves what the
// user chose. Switching back from another program, or a message box closing, runs nothing.
enum class TActivationKind : std::uint8_t { None, FirstShowing, ReturnFromOwnWindow };

class TReviewActivation {
 public:
  // The dialog became the active window.
  TActivationKind Activated();
  // One of the plug-in's own windows opens over the dialog.
  void OwnWindowOpening() { FOwnWindowOpen = true; }

 private:
  bool FFirst = true;
  bool FOwnWindowOpen = false;
};

}  // namespace qv
