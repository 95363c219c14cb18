/*
 * Keeps a display-ordered vector and a text index in step: adding, removing and clearing touch
 * both, while sorting reorders only the vector, since the index holds pointers and no positions.
 * The words must still be alive when they are removed, because their text is read to find the
 * index entry.
 */
#include "ui/unknown_word_sorted_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qv {

TUnknownWordSortedList::TUnknownWordSortedList(TCompare aCompare) : FCompare(std::move(aCompare)) {}

std::int32_t TUnknownWordSortedList::IndexOfText(std::u16string_view aText) const {
  const TUnknownWord* word = FindText(aText);
  if (word == nullptr)
    return -1;
  // The index knows no rows, so this scans by pointer; an unknown text has returned before that
  // cost.
  const auto at = std::find(FItems.begin(), FItems.end(), word);
  return static_cast<std::int32_t>(at - FItems.begin());
}

TUnknownWord* TUnknownWordSortedList::FindText(std::u16string_view aText) const {
  const auto found = FByText.find(std::u16string(aText));
  return found == FByText.end() ? nullptr : found->second;
}

void TUnknownWordSortedList::Add(TUnknownWord* aWord) {
  FItems.push_back(aWord);
  // emplace leaves an existing entry alone, so for equal texts the word added first stays indexed.
  FByText.emplace(aWord->Text(), aWord);
}

void TUnknownWordSortedList::Forget(const TUnknownWord* aWord) {
  const auto found = FByText.find(aWord->Text());
  // The pointer test keeps the entry when it belongs to another word with the same text.
  if (found != FByText.end() && found->second == aWord)
    FByText.erase(found);
}

void TUnknownWordSortedList::Delete(std::int32_t aIndex) {
  if (aIndex < 0 || aIndex >= Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
  Forget(FItems[Index(aIndex)]);
  FItems.erase(FItems.begin() + aIndex);
}

void TUnknownWordSortedList::Remove(const std::unordered_set<const TUnknownWord*>& aWords) {
  if (aWords.empty())
    return;
  for (const TUnknownWord* word : aWords)
    Forget(word);
  // One pass for the whole batch: taking rows 1 and 3 from A, B, C, D leaves A, C.
  std::erase_if(FItems, [&](const TUnknownWord* word) { return aWords.contains(word); });
}

void TUnknownWordSortedList::Clear() {
  FItems.clear();
  FByText.clear();
}

void TUnknownWordSortedList::Sort() {
  std::stable_sort(
      FItems.begin(), FItems.end(),
      [this](const TUnknownWord* a, const TUnknownWord* b) { return FCompare(*a, *b) < 0; });
}

}  // namespace qv
