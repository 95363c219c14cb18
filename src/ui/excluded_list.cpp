/*
 * Holds the entries in one vector sorted without regard to case, so that lookups and insertion
 * points come from binary searches. The order rests on the Text copied into each entry, not on the
 * word's present one, so a later change to the word cannot break it. The current entry is stored
 * as a plain position, which is why every operation that adds or removes entries also works out
 * that position anew.
 */
#include "ui/excluded_list.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "platform/collation.h"

namespace qv {

namespace {

// Strictly less: two texts that differ only in case are not less either way round, which is how
// the searches and the sort treat them as equal.
bool LessIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return platform::CompareTextIgnoreCase(a, b) < 0;
}

}  // namespace

void TExcludedList::CheckIndex(std::int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
}

std::int32_t TExcludedList::IndexOfIgnoreCase(std::u16string_view aText) const {
  const auto first = std::lower_bound(
      FEntries.begin(), FEntries.end(), aText,
      [](const TExcludedEntry& e, std::u16string_view t) { return LessIgnoringCase(e.Text, t); });
  // The search stops at the first entry not less than aText, which may be a greater one or the
  // end, so equality still has to be tested.
  if (first == FEntries.end() || platform::CompareTextIgnoreCase(first->Text, aText) != 0)
    return -1;
  return static_cast<std::int32_t>(first - FEntries.begin());
}

std::int32_t TExcludedList::IndexOfExact(std::u16string_view aText) const {
  const std::int32_t first = IndexOfIgnoreCase(aText);
  if (first < 0)
    return -1;
  // The case variants of aText stand together from the first match on.
  for (std::int32_t i = first; i < Count(); ++i) {
    const std::u16string& text = FEntries[static_cast<std::size_t>(i)].Text;
    if (text == aText)
      return i;
    // The first different text ends the group. With "abc", "Abc", "b", looking for "ABC" compares
    // all three and stops at "b".
    if (platform::CompareTextIgnoreCase(text, aText) != 0)
      break;
  }
  return -1;
}

// The position after the last entry equal to aText ignoring case: for "ABC" among "abc", "Abc",
// "b" it is 2.
std::size_t TExcludedList::UpperBound(std::u16string_view aText) const {
  const auto after = std::upper_bound(
      FEntries.begin(), FEntries.end(), aText,
      [](std::u16string_view t, const TExcludedEntry& e) { return LessIgnoringCase(t, e.Text); });
  return static_cast<std::size_t>(after - FEntries.begin());
}

std::int32_t TExcludedList::Insert(TUnknownWord* aWord, bool aSelected) {
  const std::size_t at = UpperBound(aWord->Text());
  FEntries.insert(FEntries.begin() + static_cast<std::ptrdiff_t>(at),
                  TExcludedEntry{aWord->Text(), aWord, aSelected});
  const auto position = static_cast<std::int32_t>(at);
  // An entry at or after the insertion point has moved one place on, so a current 2 becomes 3
  // after an insertion at 2. With no current entry the value is -1, below any position, and stays
  // so.
  if (FItemIndex >= position)
    ++FItemIndex;
  return position;
}

void TExcludedList::InsertMany(const std::vector<TUnknownWord*>& aWords, bool aSelected) {
  if (aWords.size() <= 1) {
    for (TUnknownWord* word : aWords)
      Insert(word, aSelected);
    return;
  }
  // One by one, each word would go after every entry equal to it ignoring case, the
  // earlier arrivals included: a stable sort of the newcomers merged after the old ones.
  std::vector<TExcludedEntry> added;
  added.reserve(aWords.size());
  for (TUnknownWord* word : aWords)
    added.push_back(TExcludedEntry{word->Text(), word, aSelected});
  // Stability keeps newcomers that are equal ignoring case in the order they were given.
  std::stable_sort(added.begin(), added.end(),
                   [](const TExcludedEntry& a, const TExcludedEntry& b) {
                     return LessIgnoringCase(a.Text, b.Text);
                   });
  // Old "abc", "b" and sorted newcomers "a", "ABC" merge to "a", "abc", "ABC", "b". If "b" was
  // current at 1, it is current at 3 afterwards.
  std::vector<TExcludedEntry> merged;
  merged.reserve(FEntries.size() + added.size());
  std::int32_t itemIndex = -1;
  auto old = FEntries.begin();
  auto fresh = added.begin();
  while (old != FEntries.end() || fresh != added.end()) {
    // Old entries win ties: a newcomer goes after its equals.
    const bool takeFresh =
        old == FEntries.end() || (fresh != added.end() && LessIgnoringCase(fresh->Text, old->Text));
    if (takeFresh) {
      merged.push_back(std::move(*fresh++));
    } else {
      // Checked before old moves on: the size of merged at this moment is the entry's new
      // position.
      if (old - FEntries.begin() == FItemIndex)
        itemIndex = static_cast<std::int32_t>(merged.size());
      merged.push_back(std::move(*old++));
    }
  }
  FEntries = std::move(merged);
  FItemIndex = itemIndex;
}

void TExcludedList::Delete(std::int32_t aIndex) {
  // Must precede the erase, which is undefined for a position outside the vector.
  CheckIndex(aIndex);
  FEntries.erase(FEntries.begin() + aIndex);
  if (FItemIndex == aIndex)
    FItemIndex = -1;
  else if (FItemIndex > aIndex)
    --FItemIndex;
}

void TExcludedList::Remove(const std::unordered_set<const TUnknownWord*>& aWords) {
  if (aWords.empty())
    return;
  std::vector<TExcludedEntry> kept;
  kept.reserve(FEntries.size());
  std::int32_t itemIndex = -1;
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    // Words are matched by pointer, not by text. A removed current entry is skipped before its
    // position is noted, so the index ends as -1.
    if (aWords.contains(FEntries[i].Word))
      continue;
    if (static_cast<std::int32_t>(i) == FItemIndex)
      itemIndex = static_cast<std::int32_t>(kept.size());
    kept.push_back(std::move(FEntries[i]));
  }
  FEntries = std::move(kept);
  FItemIndex = itemIndex;
}

void TExcludedList::Clear() {
  FEntries.clear();
  FItemIndex = -1;
}

void TExcludedList::SetSelected(std::int32_t aIndex, bool aSelected) {
  CheckIndex(aIndex);
  FEntries[static_cast<std::size_t>(aIndex)].Selected = aSelected;
}

void TExcludedList::ClearSelection() {
  for (TExcludedEntry& entry : FEntries)
    entry.Selected = false;
}

std::int32_t TExcludedList::SelectedCount() const {
  return static_cast<std::int32_t>(std::count_if(
      FEntries.begin(), FEntries.end(), [](const TExcludedEntry& e) { return e.Selected; }));
}

void TExcludedList::SetItemIndex(std::int32_t aIndex) {
  // -1 is let through because it means that no entry is current.
  if (aIndex != -1)
    CheckIndex(aIndex);
  FItemIndex = aIndex;
}

}  // namespace qv
