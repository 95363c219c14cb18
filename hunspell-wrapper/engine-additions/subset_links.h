// The subset links of an affix list sorted by key (prefixes, or suffixes by reversed key):
// an entry's NextEQ is its successor when its key is a leading subset of the successor's,
// its NextNE the first later entry whose key it is not a subset of, except that the last
// entry of such a run ends the search (NextNE null). Hunspell finds each run by walking it
// from the entry, twice; being a subset is transitive, so a run that contains an entry
// contains that entry's own run and the walk can jump over it, and one walk serves both.
#pragma once

#include <cstddef>
#include <vector>

namespace qv::engine {

template <typename TEntry, typename TIsSubset>
void LinkLeadingSubsets(TEntry* aHead, TIsSubset aIsSubset) {
  std::size_t length = 0;
  for (TEntry* entry = aHead; entry != nullptr; entry = entry->getNext())
    ++length;
  std::vector<TEntry*> list;
  list.reserve(length);
  for (TEntry* entry = aHead; entry != nullptr; entry = entry->getNext())
    list.push_back(entry);
  const std::size_t count = list.size();
  // runEnd[i]: the first entry after i whose key list[i]'s is not a subset of (count: none).
  std::vector<std::size_t> runEnd(count);
  for (std::size_t i = count; i-- > 0;) {
    std::size_t j = i + 1;
    while (j < count && aIsSubset(list[i]->getKey(), list[j]->getKey()))
      j = runEnd[j];
    runEnd[i] = j;
  }
  for (std::size_t i = 0; i < count; ++i) {
    list[i]->setNextNE(runEnd[i] < count ? list[runEnd[i]] : nullptr);
    list[i]->setNextEQ(runEnd[i] > i + 1 ? list[i + 1] : nullptr);
  }
  for (std::size_t i = 0; i < count; ++i)
    if (runEnd[i] > i + 1)
      list[runEnd[i] - 1]->setNextNE(nullptr);
}

}  // namespace qv::engine
