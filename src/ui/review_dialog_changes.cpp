#include "ui/review_dialog_changes.h"

#include "ui/speller_confirm_dialog.h"

namespace qv {

void TReviewChanges::Remember(const TSpellerConfirmDialog& aDialog) {
  FRemembered = true;
  FMode = aDialog.WorkingMode();
  FOptions = aDialog.Options().Speller;
  FExcluded.clear();
  const TExcludedList& excluded = aDialog.Excluded();
  FExcluded.reserve(static_cast<std::size_t>(excluded.Count()));
  for (std::int32_t i = 0; i < excluded.Count(); ++i)
    FExcluded.insert(excluded[i].Text);
}

bool TReviewChanges::Changed(const TSpellerConfirmDialog& aDialog) const {
  if (!FRemembered)
    return false;
  if (aDialog.WorkingMode() != FMode || !(aDialog.Options().Speller == FOptions))
    return true;
  const TExcludedList& excluded = aDialog.Excluded();
  std::size_t stillExcluded = 0;
  for (std::int32_t i = 0; i < excluded.Count(); ++i) {
    if (!FExcluded.contains(excluded[i].Text))
      return true;  // moved aside in this review
    ++stillExcluded;
  }
  if (stillExcluded == FExcluded.size())
    return false;
  // Some of the words excluded at the start are no longer: moved back, or gone from the
  // review (an addendum took them, a re-check no longer finds them).
  for (const std::u16string& text : FExcluded) {
    if (aDialog.UnknownWords().ContainsText(text))
      return true;
  }
  return false;
}

}  // namespace qv
