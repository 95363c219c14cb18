// An affix list, held latest entry first while the file is read, sorted by key: ascending by
// strcmp and, among equal keys, the later entry first, which is the order Hunspell's
// binary-tree insertion and its in-order walk give.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

namespace qv::engine {

template <typename TEntry>
TEntry* SortedByKey(TEntry* aLatestFirst) {
  std::size_t length = 0;
  for (TEntry* entry = aLatestFirst; entry != nullptr; entry = entry->getNext())
    ++length;
  std::vector<TEntry*> list;
  list.reserve(length);
  for (TEntry* entry = aLatestFirst; entry != nullptr; entry = entry->getNext())
    list.push_back(entry);
  std::stable_sort(list.begin(), list.end(),
                   [](TEntry* a, TEntry* b) { return std::strcmp(a->getKey(), b->getKey()) < 0; });
  TEntry* next = nullptr;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    (*it)->setNext(next);
    next = *it;
  }
  return next;
}

}  // namespace qv::engine
