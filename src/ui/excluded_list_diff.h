// How the excluded list box follows the review's excluded list: what it shows, entry by
// entry, and the one change that brings it up to date, so that a move touches only the
// entries it changed. The window only applies the change with its list-box messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/excluded_list.h"

namespace qv {

struct TShownExcludedEntry {
  const TUnknownWord* Word = nullptr;
  std::u16string Text;
  bool operator==(const TShownExcludedEntry&) const = default;
};

struct TExcludedListChange {
  // Removed shown entries at At give way to the list's Added entries from At on; the
  // entries before and after them stay.
  std::size_t At = 0;
  std::size_t Removed = 0;
  std::size_t Added = 0;
  // The change touches more entries than it keeps: the box is emptied and filled afresh.
  bool Rebuild = false;
  bool operator==(const TExcludedListChange&) const = default;
};

// Most changes add or remove one run of entries: the change keeps every entry before and
// after that run, comparing each entry's word and text.
TExcludedListChange DiffExcludedList(const std::vector<TShownExcludedEntry>& aShown,
                                     const TExcludedList& aList);

// What is shown once the change is applied: the list's entries, the kept prefix untouched.
void ApplyExcludedListChange(std::vector<TShownExcludedEntry>& aShown, const TExcludedList& aList,
                             const TExcludedListChange& aChange);

struct TIndexRun {
  std::int32_t First = 0;
  std::int32_t Last = 0;  // inclusive
  bool operator==(const TIndexRun&) const = default;
};

// The runs of selected entries, in order: a class move selects every entry it brought, and
// a run costs one message.
std::vector<TIndexRun> SelectedRuns(const TExcludedList& aList);

}  // namespace qv
