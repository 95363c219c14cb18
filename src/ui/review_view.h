// What the review run asks of its window. The dialog holds the lists, their selection
// and focus; a view only shows them and forwards the user's commands.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/review_options.h"
#include "model/speller_options.h"

namespace qv {

class TSpellerConfirmDialog;

// The two lists of the review window.
enum TReviewList : std::uint8_t { rlWordList, rlExcludedList };

class IReviewView {
 public:
  virtual ~IReviewView() = default;

  // Both list controls stop repainting until the matching EndUpdate; calls nest.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // The lists, their selection or their focus changed; the view reads them afresh.
  virtual void ListsChanged() = 0;
  // Brings the word-list row into view.
  virtual void MakeRowVisible(std::int32_t aRow) = 0;

  // The status-bar progress bar of a check that runs without the progress window.
  virtual void ShowCheckProgress(std::int32_t aMaximum) = 0;
  virtual void SetCheckProgress(std::int32_t aPosition) = 0;
  virtual void HideCheckProgress() = 0;

  virtual void ShowCheckStatistics(std::u16string_view aText) = 0;
  // Re-fits the word list's columns after a check.
  virtual void RelayoutWordList() = 0;
  // The excluded list's caption and the menu captions of the mode.
  virtual void WorkingModeChanged(TWorkingMode aMode) = 0;
  // The options frame shows these exclusion options.
  virtual void ShowExclusionOptions(TQVSpellerOptions aOptions) = 0;
  virtual void FocusWordList() = 0;
  // Gives the keyboard focus back to the list that had it last, or to aWhenNone when
  // neither list has had it yet; nothing when that list is not visible.
  virtual void FocusLastActiveList(TReviewList aWhenNone) = 0;

  // Shows the dialog modally; 1 for OK, 2 for Cancel or a closed window.
  virtual std::int32_t ShowModal(TSpellerConfirmDialog& aDialog) = 0;
};

}  // namespace qv
