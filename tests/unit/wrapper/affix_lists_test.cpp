// The engine's affix lists: their order (sorted once the file is read) and their subset links
// (found in one walk per list) against the tree insertion, in-order walk and two walks per
// list that they replace, written out here step by step, on many random lists whose keys
// share prefixes, repeat and hold the '.' that matches any character.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sorted_affixes.h"
#include "subset_links.h"

namespace qv {
namespace {

struct TFakeEntry {
  std::string Key;
  TFakeEntry* Next = nullptr;
  TFakeEntry* NextEQ = nullptr;
  TFakeEntry* NextNE = nullptr;

  const char* getKey() { return Key.c_str(); }
  TFakeEntry* getNext() { return Next; }
  TFakeEntry* getNextEQ() { return NextEQ; }
  TFakeEntry* getNextNE() { return NextNE; }
  void setNext(TFakeEntry* aEntry) { Next = aEntry; }
  void setNextEQ(TFakeEntry* aEntry) { NextEQ = aEntry; }
  void setNextNE(TFakeEntry* aEntry) { NextNE = aEntry; }
};

// The engine's leading-subset test, '.' matching any character.
bool IsSubset(const char* s1, const char* s2) {
  while (((*s1 == *s2) || (*s1 == '.')) && (*s1 != '\0') && (*s2 != '\0')) {
    s1++;
    s2++;
  }
  return *s1 == '\0';
}

// The tree insertion of one entry (less or equal keys to NextEQ).
void InsertIntoTree(TFakeEntry*& aRoot, TFakeEntry* aEntry) {
  aEntry->NextEQ = nullptr;
  aEntry->NextNE = nullptr;
  if (aRoot == nullptr) {
    aRoot = aEntry;
    return;
  }
  for (TFakeEntry* at = aRoot;;) {
    TFakeEntry*& branch =
        std::strcmp(aEntry->getKey(), at->getKey()) <= 0 ? at->NextEQ : at->NextNE;
    if (branch == nullptr) {
      branch = aEntry;
      return;
    }
    at = branch;
  }
}

// The in-order walk that made the tree a list.
TFakeEntry* TreeToList(TFakeEntry* aEntry, TFakeEntry* aAfter) {
  if (aEntry == nullptr)
    return aAfter;
  aAfter = TreeToList(aEntry->NextNE, aAfter);
  aEntry->Next = aAfter;
  return TreeToList(aEntry->NextEQ, aEntry);
}

// The two walks per list.
void LinkByTwoWalks(TFakeEntry* aHead) {
  for (TFakeEntry* ptr = aHead; ptr != nullptr; ptr = ptr->Next) {
    TFakeEntry* nptr = ptr->Next;
    for (; nptr != nullptr; nptr = nptr->Next)
      if (!IsSubset(ptr->getKey(), nptr->getKey()))
        break;
    ptr->NextNE = nptr;
    ptr->NextEQ = nullptr;
    if (ptr->Next != nullptr && IsSubset(ptr->getKey(), ptr->Next->getKey()))
      ptr->NextEQ = ptr->Next;
  }
  for (TFakeEntry* ptr = aHead; ptr != nullptr; ptr = ptr->Next) {
    TFakeEntry* mptr = nullptr;
    for (TFakeEntry* nptr = ptr->Next; nptr != nullptr; nptr = nptr->Next) {
      if (!IsSubset(ptr->getKey(), nptr->getKey()))
        break;
      mptr = nptr;
    }
    if (mptr != nullptr)
      mptr->NextNE = nullptr;
  }
}

// Keys of one first byte (one list), random from a small alphabet so that they repeat and
// are prefixes of each other.
std::vector<std::string> RandomKeys(std::mt19937& aRandom) {
  std::uniform_int_distribution<int> count(0, 30);
  std::uniform_int_distribution<int> length(0, 4);
  std::uniform_int_distribution<int> letter(0, 3);
  std::vector<std::string> keys(static_cast<std::size_t>(count(aRandom)));
  for (std::string& key : keys) {
    key = "s";
    for (int i = length(aRandom); i > 0; --i)
      key += "ab.e"[letter(aRandom)];
  }
  return keys;
}

std::vector<std::size_t> Indices(const std::vector<std::unique_ptr<TFakeEntry>>& aEntries,
                                 TFakeEntry* aHead) {
  std::vector<std::size_t> order;
  for (TFakeEntry* at = aHead; at != nullptr; at = at->Next)
    for (std::size_t i = 0; i < aEntries.size(); ++i)
      if (aEntries[i].get() == at)
        order.push_back(i);
  return order;
}

std::vector<std::unique_ptr<TFakeEntry>> EntriesOf(const std::vector<std::string>& aKeys) {
  std::vector<std::unique_ptr<TFakeEntry>> entries;
  for (const std::string& key : aKeys)
    entries.push_back(std::make_unique<TFakeEntry>(TFakeEntry{key}));
  return entries;
}

TEST(AffixListsTest, SortedOnceInTheOrderOfTheTreeInsertion) {
  std::mt19937 random(17);
  for (int round = 0; round < 3000; ++round) {
    const std::vector<std::string> keys = RandomKeys(random);
    SCOPED_TRACE(round);
    auto byTree = EntriesOf(keys);
    TFakeEntry* root = nullptr;
    for (auto& entry : byTree)
      InsertIntoTree(root, entry.get());
    const TFakeEntry* treeHead = TreeToList(root, nullptr);
    auto sorted = EntriesOf(keys);
    // Each entry waits at the head of its list as it is read.
    TFakeEntry* latestFirst = nullptr;
    for (auto& entry : sorted) {
      entry->Next = latestFirst;
      latestFirst = entry.get();
    }
    TFakeEntry* head = engine::SortedByKey(latestFirst);
    ASSERT_EQ(Indices(sorted, head), Indices(byTree, const_cast<TFakeEntry*>(treeHead)));
  }
}

TEST(AffixListsTest, SubsetLinksOfOneWalkAreThoseOfTheTwoWalks) {
  std::mt19937 random(71);
  for (int round = 0; round < 3000; ++round) {
    const std::vector<std::string> keys = RandomKeys(random);
    SCOPED_TRACE(round);
    auto twoWalks = EntriesOf(keys);
    auto oneWalk = EntriesOf(keys);
    // The same sorted list for both (the links need only its order).
    TFakeEntry* latestFirst = nullptr;
    for (auto& entry : twoWalks) {
      entry->Next = latestFirst;
      latestFirst = entry.get();
    }
    TFakeEntry* head = engine::SortedByKey(latestFirst);
    const std::vector<std::size_t> order = Indices(twoWalks, head);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
      oneWalk[order[i]]->Next = oneWalk[order[i + 1]].get();
    LinkByTwoWalks(head);
    engine::LinkLeadingSubsets(order.empty() ? nullptr : oneWalk[order[0]].get(),
                               [](const char* a, const char* b) { return IsSubset(a, b); });
    const auto indexOf = [](const std::vector<std::unique_ptr<TFakeEntry>>& aEntries,
                            const TFakeEntry* aEntry) {
      for (std::size_t i = 0; i < aEntries.size(); ++i)
        if (aEntries[i].get() == aEntry)
          return static_cast<long>(i);
      return -1L;
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(indexOf(oneWalk, oneWalk[i]->NextEQ), indexOf(twoWalks, twoWalks[i]->NextEQ))
          << keys[i];
      EXPECT_EQ(indexOf(oneWalk, oneWalk[i]->NextNE), indexOf(twoWalks, twoWalks[i]->NextNE))
          << keys[i];
    }
  }
}

}  // namespace
}  // namespace qv
