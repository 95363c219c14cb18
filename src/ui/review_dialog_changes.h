// Whether closing the review without OK throws away something the user did in it: a word
// moved between the lists, a change of working mode, exclusions applied. Cancel, Esc and
// the close box ask first then; with nothing to lose they close at once. Words added to an
// addendum are on disk already and are no change here: they left the lists, and the review
// does not pretend that Cancel could undo them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "model/review_options.h"
#include "model/speller_options.h"

namespace qv {

class TSpellerConfirmDialog;

inline constexpr std::u16string_view kDiscardChangesQuestion =
    u"Discard the changes made in this review?";

class TReviewChanges {
 public:
  // The state the review opened with: its mode, its exclusions and which words it shows
  // as excluded.
  void Remember(const TSpellerConfirmDialog& aDialog);

  // Something Cancel throws away differs from the state remembered: the mode, the applied
  // exclusions, or the list a word stands in (judged by its text, so that a re-check that
  // finds the same words again changes nothing). A word the review no longer holds, or
  // one it did not hold when it opened and that stands among the unknown words, is no
  // decision. False before Remember.
  bool Changed(const TSpellerConfirmDialog& aDialog) const;

 private:
  bool FRemembered = false;
  TWorkingMode FMode = wmDiscard;
  TQVSpellerOptions FOptions{};
  std::unordered_set<std::u16string> FExcluded;
};

}  // namespace qv
