/*
 * Compares what the list box shows with the excluded list and reduces the difference to one
 * replaced range, found by matching entries from the front and then from the back. The caller
 * diffs first and then applies that change to its shown copy, against the same unchanged list.
 * Selection is no part of the comparison; it is reported separately as runs.
 */
#include "ui/excluded_list_diff.h"

namespace qv {

TExcludedListChange DiffExcludedList(const std::vector<TShownExcludedEntry>& aShown,
                                     const TExcludedList& aList) {
  const auto count = static_cast<std::size_t>(aList.Count());
  const auto same = [&](std::size_t aShownIndex, std::size_t aEntry) {
    const TExcludedEntry& entry = aList[static_cast<std::int32_t>(aEntry)];
    return aShown[aShownIndex].Word == entry.Word && aShown[aShownIndex].Text == entry.Text;
  };
  std::size_t prefix = 0;
  while (prefix < aShown.size() && prefix < count && same(prefix, prefix))
    ++prefix;
  std::size_t suffix = 0;
  // The suffix may not reach into the prefix, or an entry would count twice: with A, A shown and A
  // listed, the prefix is 1, the suffix 0 and Removed 1.
  while (suffix < aShown.size() - prefix && suffix < count - prefix &&
         same(aShown.size() - 1 - suffix, count - 1 - suffix)) {
    ++suffix;
  }
  TExcludedListChange change;
  change.At = prefix;
  change.Removed = aShown.size() - prefix - suffix;
  change.Added = count - prefix - suffix;
  change.Rebuild = change.Removed + change.Added > prefix + suffix;
  return change;
}

void ApplyExcludedListChange(std::vector<TShownExcludedEntry>& aShown, const TExcludedList& aList,
                             const TExcludedListChange& aChange) {
  const auto count = static_cast<std::size_t>(aList.Count());
  aShown.resize(count);
  for (std::size_t i = aChange.At; i < count; ++i) {
    const TExcludedEntry& entry = aList[static_cast<std::int32_t>(i)];
    aShown[i] = {entry.Word, entry.Text};
  }
}

std::vector<TIndexRun> SelectedRuns(const TExcludedList& aList) {
  std::vector<TIndexRun> runs;
  for (std::int32_t i = 0; i < aList.Count();) {
    if (!aList[i].Selected) {
      ++i;
      continue;
    }
    std::int32_t last = i;
    while (last + 1 < aList.Count() && aList[last + 1].Selected)
      ++last;
    runs.push_back({i, last});
    i = last + 1;
  }
  return runs;
}

}  // namespace qv
