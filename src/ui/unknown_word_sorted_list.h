// The review's unknown-word list in display order: references to words owned elsewhere,
// sorted on demand, and found by their exact text through an index, so that moving many
// words costs no more than a pass over the list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/unknown_word.h"

namespace qv {

class TUnknownWordSortedList {
 public:
  // Negative, zero or positive, as a comparison of strings.
  using TCompare = std::function<int(const TUnknownWord& aLeft, const TUnknownWord& aRight)>;

  explicit TUnknownWordSortedList(TCompare aCompare);

  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  TUnknownWord* operator[](std::int32_t aIndex) const { return FItems.at(Index(aIndex)); }
  const std::vector<TUnknownWord*>& Items() const { return FItems; }

  // The first position whose word's Text is exactly aText, or -1.
  std::int32_t IndexOfText(std::u16string_view aText) const;
  // The word with exactly this Text, without its position; null when there is none.
  TUnknownWord* FindText(std::u16string_view aText) const;
  bool ContainsText(std::u16string_view aText) const { return FindText(aText) != nullptr; }

  // Appends at the end; no re-sort.
  void Add(TUnknownWord* aWord);
  void Delete(std::int32_t aIndex);
  // Removes every listed word; the others keep their order.
  void Remove(const std::unordered_set<const TUnknownWord*>& aWords);
  void Clear();

  // By the comparison; words that compare equal keep their order among themselves.
  void Sort();

 private:
  static std::size_t Index(std::int32_t aIndex) { return static_cast<std::size_t>(aIndex); }
  void Forget(const TUnknownWord* aWord);

  TCompare FCompare;
  std::vector<TUnknownWord*> FItems;
  // Text to word. The texts of the words of one check are unique, and a word's text does
  // not change while it is listed here.
  std::unordered_map<std::u16string, TUnknownWord*> FByText;
};

}  // namespace qv
