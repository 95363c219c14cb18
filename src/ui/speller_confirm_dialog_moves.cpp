// The bulk moves of the review's commands. Moved one by one, n words would each cost a
// search and an insertion into lists of n: these collect the words of one command and
// move them as one batch, with the same outcome, in O(n log n).
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/collation.h"
#include "ui/speller_confirm_dialog.h"

namespace qv {

namespace {

// A sorted, case-sensitive list of texts in the platform's order.
void SortTexts(std::vector<std::u16string>& aTexts) {
  std::sort(aTexts.begin(), aTexts.end(), [](const std::u16string& a, const std::u16string& b) {
    return platform::CompareText(a, b) < 0;
  });
}

}  // namespace

std::unordered_map<const TUnknownWord*, std::int32_t> TSpellerConfirmDialog::RowsOfWords() const {
  std::unordered_map<const TUnknownWord*, std::int32_t> rows;
  rows.reserve(FUnknownWords.Items().size());
  for (std::int32_t i = 0; i < RowCount(); ++i)
    rows.emplace(FUnknownWords[i], i);
  return rows;
}

void TSpellerConfirmDialog::DiscardWhere(const TRowTest& aTest) {
  std::vector<std::u16string> selected;
  for (std::int32_t i = 0; i < RowCount(); ++i) {
    if (RowSelected(i))
      selected.push_back(FUnknownWords[i]->Text());
  }
  SortTexts(selected);
  std::optional<std::u16string> focused;
  if (FFocusedRow >= 0)
    focused = FUnknownWords[FFocusedRow]->Text();
  {
    TUpdateScope update(FView);
    FExcluded.ClearSelection();
    std::vector<TUnknownWord*> moving;
    for (std::int32_t i = RowCount() - 1; i >= 0; --i) {
      TUnknownWord* word = FUnknownWords[i];
      if (aTest(word->Text(), *word))
        moving.push_back(word);
    }
    MoveWordsToExcluded(moving);
    ClearRowSelection();
    FFocusedRow = -1;
    if (RowCount() > 0) {
      const auto rows = RowsOfWords();
      std::int32_t candidate = -1;
      bool reselected = false;
      for (const std::u16string& text : selected) {
        const TUnknownWord* word = FUnknownWords.FindText(text);
        if (word == nullptr)
          continue;
        const std::int32_t row = rows.at(word);
        FRowSelected[static_cast<std::size_t>(row)] = true;
        if (!reselected)
          candidate = row;
        reselected = true;
      }
      if (candidate < 0)
        candidate = 0;
      if (focused) {
        if (const TUnknownWord* word = FUnknownWords.FindText(*focused))
          candidate = rows.at(word);
      }
      FFocusedRow = candidate;
      FView.MakeRowVisible(candidate);
      if (!reselected)
        FRowSelected[static_cast<std::size_t>(candidate)] = true;
    }
    FView.ListsChanged();
  }
  FView.FocusLastActiveList(rlWordList);
}

void TSpellerConfirmDialog::DiscardWhere(TMoveClass aClass) {
  DiscardWhere([aClass](std::u16string_view aText, const TUnknownWord& aWord) {
    return IsOfMoveClass(aClass, aText, aWord);
  });
}

void TSpellerConfirmDialog::AcceptWhere(const TEntryTest& aTest) {
  {
    TUpdateScope update(FView);
    std::vector<std::u16string> moved;
    std::vector<TUnknownWord*> moving;
    std::int32_t lowest = -1;
    for (std::int32_t i = FExcluded.Count() - 1; i >= 0; --i) {
      const TExcludedEntry& entry = FExcluded[i];
      if (!aTest(entry))
        continue;
      moved.push_back(entry.Text);
      moving.push_back(entry.Word);
      lowest = i;
    }
    MoveWordsToUnknown(moving);
    if (lowest >= 0 && !FExcluded.Empty()) {
      // The entry that took the place of the first one moved carries on the work.
      const std::int32_t next = std::min(lowest, FExcluded.Count() - 1);
      FExcluded.SetSelected(next, true);
      FExcluded.SetItemIndex(next);
    }
    FUnknownWords.Sort();
    ClearRowSelection();
    FFocusedRow = -1;
    SortTexts(moved);
    const auto rows = RowsOfWords();
    for (const std::u16string& text : moved) {
      const TUnknownWord* word = FUnknownWords.FindText(text);
      if (word == nullptr)
        continue;
      const std::int32_t row = rows.at(word);
      FRowSelected[static_cast<std::size_t>(row)] = true;
      if (FFocusedRow < 0) {
        FFocusedRow = row;
        FView.MakeRowVisible(row);
      }
    }
    if (FFocusedRow < 0 && RowCount() > 0)
      FFocusedRow = 0;
    FView.ListsChanged();
  }
  FView.FocusLastActiveList(rlExcludedList);
}

void TSpellerConfirmDialog::AcceptWhere(TMoveClass aClass) {
  AcceptWhere([aClass](const TExcludedEntry& aEntry) {
    return IsOfMoveClass(aClass, aEntry.Text, *aEntry.Word);
  });
}

void TSpellerConfirmDialog::AcceptSelection() {
  AcceptWhere([](const TExcludedEntry& aEntry) { return aEntry.Selected; });
}

void TSpellerConfirmDialog::AcceptAll() {
  AcceptWhere(mcAll);
  ClearRowSelection();
  if (RowCount() > 0) {
    FRowSelected[0] = true;
    FFocusedRow = 0;
    FView.MakeRowVisible(0);
  }
  FView.ListsChanged();
}

void TSpellerConfirmDialog::DiscardSelection() {
  if (SelectedRowCount() == 0)
    return;
  {
    TUpdateScope update(FView);
    FExcluded.ClearSelection();
    // Moved from the last row up, the row that takes the focused row's place ends where
    // the focused row stood, less one for every selected row above it.
    std::vector<TUnknownWord*> moving;
    std::int32_t selectedAboveFocus = 0;
    for (std::int32_t i = RowCount() - 1; i >= 0; --i) {
      if (!RowSelected(i))
        continue;
      moving.push_back(FUnknownWords[i]);
      if (i < FFocusedRow)
        ++selectedAboveFocus;
    }
    const std::int32_t focused = FFocusedRow;
    MoveWordsToExcluded(moving);
    // Every selected row has gone.
    ClearRowSelection();
    if (focused >= 0) {
      const std::int32_t target = std::min(focused - selectedAboveFocus, RowCount() - 1);
      FFocusedRow = -1;
      if (target >= 0) {
        FRowSelected[static_cast<std::size_t>(target)] = true;
        FFocusedRow = target;
        FView.MakeRowVisible(target);
      }
    }
    FView.ListsChanged();
  }
  FView.FocusLastActiveList(rlWordList);
}

}  // namespace qv
