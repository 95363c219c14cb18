// The review's excluded list: entries of a text (the word's Text when it was moved) and
// the word, kept in the platform's case-insensitive order. A new entry goes after the
// entries it compares equal to ignoring case, so case variants stand together in the
// order they arrived. Each entry carries its selection; one entry may be current.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/unknown_word.h"

namespace qv {

struct TExcludedEntry {
  std::u16string Text;
  TUnknownWord* Word = nullptr;  // not owned
  bool Selected = false;
};

class TExcludedList {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FEntries.size()); }
  bool Empty() const { return FEntries.empty(); }
  const TExcludedEntry& operator[](std::int32_t aIndex) const {
    return FEntries.at(static_cast<std::size_t>(aIndex));
  }

  // The first entry equal to aText ignoring case, or -1.
  std::int32_t IndexOfIgnoreCase(std::u16string_view aText) const;
  // The entry whose text is exactly aText, looked for among the entries equal to it
  // ignoring case, or -1.
  std::int32_t IndexOfExact(std::u16string_view aText) const;

  // Inserts the word under its current Text at its place; returns the position.
  std::int32_t Insert(TUnknownWord* aWord, bool aSelected);
  // The same for many words, as if inserted one by one in the given order, in one pass.
  void InsertMany(const std::vector<TUnknownWord*>& aWords, bool aSelected);

  void Delete(std::int32_t aIndex);
  // Removes every entry of the listed words; the others keep their order.
  void Remove(const std::unordered_set<const TUnknownWord*>& aWords);
  void Clear();

  void SetSelected(std::int32_t aIndex, bool aSelected);
  void ClearSelection();
  std::int32_t SelectedCount() const;

  // The current entry, or -1. It follows its entry when others come and go, and is
  // cleared when its own entry leaves.
  std::int32_t ItemIndex() const { return FItemIndex; }
  void SetItemIndex(std::int32_t aIndex);

 private:
  void CheckIndex(std::int32_t aIndex) const;
  std::size_t UpperBound(std::u16string_view aText) const;

  std::vector<TExcludedEntry> FEntries;
  std::int32_t FItemIndex = -1;
};

}  // namespace qv
