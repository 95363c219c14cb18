/*
 * Stores the words as one sorted sequence cut into blocks, while callers see plain indexes from 0
 * to Count() - 1. Locate turns such an index into a block and an offset through a cached table of
 * block starts, which each structural change marks stale. Lookups search first across the blocks
 * and then inside one, and the index they yield feeds InsertAt or RemoveAt. No block is left empty
 * after an operation, because the search reads the last entry of a block unchecked. During bulk
 * insertion order is given up, and Resort restores it at the end.
 */
#include "model/unknown_word_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/collation.h"

namespace qv {

namespace {

constexpr std::size_t kMaxBlockSize = 512;

}  // namespace

TUnknownWordList::TUnknownWordList() = default;
TUnknownWordList::~TUnknownWordList() = default;

void TUnknownWordList::CheckIndex(std::int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= FCount) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(aIndex) + ")");
  }
}

TUnknownWordList::Position TUnknownWordList::Locate(std::int32_t aIndex) const {
  if (!FStartsValid) {
    FBlockStarts.resize(FBlocks.size());
    std::int32_t start = 0;
    for (std::size_t i = 0; i < FBlocks.size(); ++i) {
      FBlockStarts[i] = start;
      start += static_cast<std::int32_t>(FBlocks[i].size());
    }
    FStartsValid = true;
  }
  // The last block whose start is at or before aIndex.
  const auto next = std::upper_bound(FBlockStarts.begin(), FBlockStarts.end(), aIndex);
  // With starts 0, 256 and 300, index 256 gives the upper bound at position 2, hence block 1 and
  // offset 0. An index equal to a start belongs to the block that begins there.
  const auto block = static_cast<std::size_t>(next - FBlockStarts.begin()) - 1;
  return {block, static_cast<std::size_t>(aIndex - FBlockStarts[block])};
}

const TUnknownWordList::Entry& TUnknownWordList::At(std::int32_t aIndex) const {
  CheckIndex(aIndex);
  const Position pos = Locate(aIndex);
  return FBlocks[pos.block][pos.offset];
}

const std::u16string& TUnknownWordList::GetText(std::int32_t aIndex) const {
  return At(aIndex).key;
}

TUnknownWord* TUnknownWordList::GetUnknownWord(std::int32_t aIndex) const {
  return At(aIndex).word.get();
}

// Equality is that of the collation, so strings that compare as equal count as the same key even
// if their code units differ.
std::int32_t TUnknownWordList::LowerBound(std::u16string_view aKey, bool& aFound) const {
  aFound = false;
  // First the block: the first whose last entry is not below the key.
  std::size_t lo = 0, hi = FBlocks.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (platform::CompareText(FBlocks[mid].back().key, aKey) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // Every entry sorts below the key, or the list is empty: the insertion point is the end.
  if (lo == FBlocks.size())
    return FCount;
  const Block& block = FBlocks[lo];
  std::size_t first = 0, last = block.size();
  while (first < last) {
    const std::size_t mid = (first + last) / 2;
    if (platform::CompareText(block[mid].key, aKey) < 0) {
      first = mid + 1;
    } else {
      last = mid;
    }
  }
  // first is a valid offset here, since the block was chosen for having a last entry that is not
  // below the key.
  aFound = platform::CompareText(block[first].key, aKey) == 0;
  Locate(0);  // brings the block starts up to date
  return FBlockStarts[lo] + static_cast<std::int32_t>(first);
}

bool TUnknownWordList::Find(std::u16string_view aWord, std::int32_t& aIndex) const {
  bool found = false;
  aIndex = LowerBound(aWord, found);
  return found;
}

void TUnknownWordList::InsertAt(std::int32_t aIndex, Entry aEntry) {
  if (FBlocks.empty())
    FBlocks.emplace_back();
  // Appending takes its position from the blocks themselves: a block just created above may be
  // absent from FBlockStarts while the table still counts as valid. It also spares bulk insertion
  // a rebuild of the table for each entry.
  Position pos{FBlocks.size() - 1, FBlocks.back().size()};
  if (aIndex < FCount)
    pos = Locate(aIndex);
  Block& block = FBlocks[pos.block];
  block.insert(block.begin() + static_cast<std::ptrdiff_t>(pos.offset), std::move(aEntry));
  // A block that reaches 513 entries is split into 256 and 257. The upper half goes directly
  // behind the lower one to keep the order, and block must not be used after FBlocks.insert, which
  // can invalidate the reference.
  if (block.size() > kMaxBlockSize) {
    Block upper(std::make_move_iterator(block.begin() + kMaxBlockSize / 2),
                std::make_move_iterator(block.end()));
    block.erase(block.begin() + kMaxBlockSize / 2, block.end());
    FBlocks.insert(FBlocks.begin() + static_cast<std::ptrdiff_t>(pos.block) + 1, std::move(upper));
  }
  ++FCount;
  FStartsValid = false;
}

TUnknownWordList::Entry TUnknownWordList::RemoveAt(std::int32_t aIndex) {
  CheckIndex(aIndex);
  const Position pos = Locate(aIndex);
  Block& block = FBlocks[pos.block];
  Entry entry = std::move(block[pos.offset]);
  block.erase(block.begin() + static_cast<std::ptrdiff_t>(pos.offset));
  // An emptied block is dropped at once, as LowerBound calls back() on the blocks it probes.
  if (block.empty())
    FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(pos.block));
  --FCount;
  FStartsValid = false;
  return entry;
}

TUnknownWord* TUnknownWordList::Add(std::u16string_view aWord, const TSegmentData* aSegmentData) {
  std::u16string key = TUnknownWord::KeyOf(aWord);
  TUnknownWord* word = nullptr;
  std::int32_t index = 0;
  if (Find(key, index)) {
    word = GetUnknownWord(index);
  } else {
    auto created = std::make_unique<TUnknownWord>(std::u16string(aWord));
    word = created.get();
    // The index from Find keeps the order only while the list is sorted; during bulk insertion the
    // entry goes to the end.
    InsertAt(FBulkInsertCount == 0 ? index : FCount, Entry{std::move(key), std::move(created)});
  }
  // Does nothing for a word just created, whose text is aWord. For an existing one filed as
  // "Word", a later "word" turns the text into the key "word".
  word->UpdateText(aWord);
  if (aSegmentData != nullptr)
    word->Add(aSegmentData);
  return word;
}

bool TUnknownWordList::Add(std::unique_ptr<TUnknownWord>& aUnknownWord) {
  std::u16string key = aUnknownWord->Key();
  std::int32_t index = FCount;
  // During bulk insertion Find is skipped, so index keeps its initial value FCount and no
  // duplicate is refused.
  if (FBulkInsertCount == 0 && Find(key, index))
    return false;
  InsertAt(index, Entry{std::move(key), std::move(aUnknownWord)});
  return true;
}

void TUnknownWordList::Delete(std::int32_t aIndex) {
  RemoveAt(aIndex);
}

// The argument is not passed through KeyOf: "Word" does not remove the entry whose key is "word".
bool TUnknownWordList::Delete(std::u16string_view aWord) {
  std::int32_t index = 0;
  if (!Find(aWord, index))
    return false;
  RemoveAt(index);
  return true;
}

std::unique_ptr<TUnknownWord> TUnknownWordList::Extract(std::int32_t aIndex) {
  return std::move(RemoveAt(aIndex).word);
}

// Destroys the words, so pointers obtained from Add or GetUnknownWord become invalid. A bulk
// insertion in progress stays open.
void TUnknownWordList::Clear() {
  FBlocks.clear();
  FCount = 0;
  FStartsValid = false;
}

void TUnknownWordList::BeginBulkInsert() {
  if (FBulkInsertCount <= 0)
    FBulkInsertCount = 0;
  ++FBulkInsertCount;
}

void TUnknownWordList::EndBulkInsert() {
  // Calls nest: after two BeginBulkInsert calls, only the second EndBulkInsert brings the count to
  // 0 and sorts.
  --FBulkInsertCount;
  if (FBulkInsertCount == 0)
    Resort();
}

// Moving an entry moves only its pointer to the word, so TUnknownWord addresses held by callers
// survive the sort. Entries with equal keys keep their insertion order.
void TUnknownWordList::Resort() {
  std::vector<Entry> all;
  all.reserve(static_cast<std::size_t>(FCount));
  for (Block& block : FBlocks) {
    for (Entry& entry : block)
      all.push_back(std::move(entry));
  }
  std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
    return platform::CompareText(a.key, b.key) < 0;
  });
  FBlocks.clear();
  // Blocks are refilled to half their limit, leaving room for insertions before a split: 600
  // entries become blocks of 256, 256 and 88.
  for (std::size_t i = 0; i < all.size(); i += kMaxBlockSize / 2) {
    const std::size_t end = std::min(all.size(), i + kMaxBlockSize / 2);
    FBlocks.emplace_back(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(i)),
                         std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(end)));
  }
  FStartsValid = false;
}

}  // namespace qv
