/*
 * Chooses the review dialog's mode-dependent texts. Verbs are picked from the working mode and
 * joined to the captions in the action table, so rewording an action there changes the menus here
 * as well. The functions keep no state; the caller applies the results to its controls.
 */
#include "ui/review_dialog_captions.h"

#include "ui/review_dialog_actions.h"

namespace qv {

namespace {

// For example, "Confirm" with acDiscardSelection gives "Confirm Selected Words".
std::u16string Prefixed(std::u16string_view aPrefix, TReviewAction aAction) {
  return std::u16string(aPrefix) + u" " + std::u16string(ReviewActionInfo(aAction).Caption);
}

}  // namespace

std::u16string_view ExcludedLabelCaption(TWorkingMode aMode, bool aShort) {
  if (aMode == wmDiscard)
    return aShort ? u"&False Al." : u"&False Alarms";
  return aShort ? u"&Misspellings" : u"Real &Misspellings";
}

// Only a list strictly narrower than the full caption gets the short one: with a measured width of
// 80, a list of 80 keeps the full text and one of 79 does not.
std::u16string_view FitExcludedLabelCaption(
    TWorkingMode aMode, int aListWidth,
    const std::function<int(std::u16string_view aCaption)>& aCaptionWidth) {
  const std::u16string_view full = ExcludedLabelCaption(aMode, false);
  return aListWidth < aCaptionWidth(full) ? ExcludedLabelCaption(aMode, true) : full;
}

// The item captions are the bare table texts, "Selected Words" without a verb, and both visibility
// flags keep their default of true.
TModeCaptions FormModeCaptions() {
  TModeCaptions captions;
  captions.WordListDiscardSelection = ReviewActionInfo(acDiscardSelection).Caption;
  captions.WordListDiscardAll = ReviewActionInfo(acDiscardAll).Caption;
  captions.WordListDiscard = u"Discard";
  captions.ExcludedAcceptSelection = ReviewActionInfo(acAcceptSelection).Caption;
  captions.ExcludedAcceptAll = ReviewActionInfo(acAcceptAll).Caption;
  captions.ExcludedAccept = u"Accept";
  return captions;
}

// In wmAccept the same actions read "Confirm" and "Unconfirm", and the word list's discard submenu
// is hidden along with the word classes.
TModeCaptions ModeCaptions(TWorkingMode aMode) {
  const bool discard = aMode == wmDiscard;
  const std::u16string_view left = discard ? u"Discard" : u"Confirm";
  const std::u16string_view right = discard ? u"Accept" : u"Unconfirm";
  TModeCaptions captions;
  captions.WordListDiscardSelection = Prefixed(left, acDiscardSelection);
  captions.WordListDiscardAll = Prefixed(left, acDiscardAll);
  captions.WordListDiscard = left;
  captions.WordListDiscardVisible = discard;
  // Moving a class of words to the misspellings at once is not offered.
  captions.DiscardClassesVisible = discard;
  captions.ExcludedAcceptSelection = Prefixed(right, acAcceptSelection);
  captions.ExcludedAcceptAll = Prefixed(right, acAcceptAll);
  captions.ExcludedAccept = right;
  return captions;
}

TWorkingMode SwappedWorkingMode(TWorkingMode aMode) {
  return aMode == wmAccept ? wmDiscard : wmAccept;
}

std::u16string_view WorkingModeMessage(TWorkingMode aNewMode) {
  if (aNewMode == wmDiscard) {
    return u"You are now in False Alarms mode.\nPlease move to the False Alarms list box all "
           u"words that are not spelling errors.";
  }
  return u"You are now in Real Misspellings mode.\nPlease move to the Real Misspellings list box "
         u"all words that are spelling errors.";
}

}  // namespace qv
