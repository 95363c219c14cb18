// The review's "Add to addendum: " commands on the two lists.
#include <algorithm>
#include <utility>
#include <vector>

#include "speller/addendum_file.h"
#include "ui/speller_confirm_dialog.h"

namespace qv {

namespace {

// A selected word of the list at Index, with the instances it had before the addition.
struct TWordInstances {
  std::int32_t Index;
  TUnknownWord* Word;
  std::vector<const TSegmentData*> Data;
};

// Saves the words just added. When the file cannot be written, every word gets back the
// instances the addition took and the addendum its words of before, and the error goes
// on to be shown: the words stay in the review, where the user can still decide on them.
void SaveOrPutBack(TOsAddendumFile& aAddendum, TOsAddendumFile::TWordsState aBefore,
                   std::vector<TWordInstances>& aWords) {
  try {
    aAddendum.SaveToDisk();
  } catch (...) {
    for (TWordInstances& word : aWords)
      word.Word->SetData(std::move(word.Data));
    aAddendum.RestoreWords(std::move(aBefore));
    throw;
  }
}

}  // namespace

bool TSpellerConfirmDialog::ReleaseIfWithoutInstances(TUnknownWord* aWord) {
  if (!aWord->Data().empty())
    return false;
  std::int32_t index = -1;
  // The lists hold references only; the caller has taken the word out of them.
  if (FPending.Find(aWord->Key(), index) && FPending.GetUnknownWord(index) == aWord)
    FPending.Delete(index);
  return true;
}

void TSpellerConfirmDialog::AddWordListSelectionToAddendum(TOsAddendumFile& aAddendum,
                                                           const TSpellingSelector& aSelect) {
  if (SelectedRowCount() == 0)
    return;
  std::int32_t lastRemoved = -1;
  {
    TUpdateScope update(FView);
    TOsAddendumFile::TWordsState before = aAddendum.WordsState();
    std::vector<TWordInstances> words;
    for (std::int32_t row = RowCount() - 1; row >= 0; --row) {
      if (!RowSelected(row))
        continue;
      TUnknownWord* word = FUnknownWords[row];
      words.push_back({row, word, word->Data()});
      AddInstancesToAddendum(*word, aAddendum, aSelect);
    }
    SaveOrPutBack(aAddendum, std::move(before), words);
    // From the last row down, so that a removal moves no row still to be visited; every
    // row at or past a removed one is unselected by then.
    for (const TWordInstances& added : words) {
      const std::int32_t row = added.Index;
      FRowSelected[static_cast<std::size_t>(row)] = false;
      TUnknownWord* word = added.Word;
      if (word->Data().empty()) {
        FUnknownWords.Delete(row);
        ReleaseIfWithoutInstances(word);
        lastRemoved = row;
      }
    }
    SyncRowCount();
    if (lastRemoved >= 0 && RowCount() > 0) {
      const std::int32_t row = std::min(lastRemoved, RowCount() - 1);
      // The focus mark goes with it, or the next idle update would move the single
      // selection back to wherever the mark was.
      ClearRowSelection();
      FRowSelected[static_cast<std::size_t>(row)] = true;
      FFocusedRow = row;
      FView.MakeRowVisible(row);
    }
    FView.ListsChanged();
  }
}

void TSpellerConfirmDialog::AddExcludedSelectionToAddendum(TOsAddendumFile& aAddendum,
                                                           const TSpellingSelector& aSelect) {
  if (FExcluded.SelectedCount() == 0)
    return;
  std::int32_t lastRemoved = -1;
  {
    TUpdateScope update(FView);
    TOsAddendumFile::TWordsState before = aAddendum.WordsState();
    std::vector<TWordInstances> words;
    for (std::int32_t index = FExcluded.Count() - 1; index >= 0; --index) {
      if (!FExcluded[index].Selected)
        continue;
      TUnknownWord* word = FExcluded[index].Word;
      words.push_back({index, word, word->Data()});
      AddInstancesToAddendum(*word, aAddendum, aSelect);
    }
    SaveOrPutBack(aAddendum, std::move(before), words);
    for (const TWordInstances& added : words) {
      const std::int32_t index = added.Index;
      TUnknownWord* word = added.Word;
      if (word->Data().empty()) {
        FExcluded.Delete(index);
        ReleaseIfWithoutInstances(word);
        lastRemoved = index;
      }
    }
    if (lastRemoved >= 0 && !FExcluded.Empty())
      FExcluded.SetItemIndex(std::min(lastRemoved, FExcluded.Count() - 1));
    FView.ListsChanged();
  }
}

}  // namespace qv
