/*
 * Keeps a set of words as an open-addressing hash table of 64-bit slots over append-only blocks of
 * UTF-16 units. Insert makes room first, then lets Probe find the word or a free slot, and only in
 * the second case has Store append the word. Places stay valid while Grow rebuilds the table,
 * since the blocks do not move. Merge reads the other set's blocks directly, without its table.
 */
#include "tools/qvspell/distinct_words.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace qv::tools {

namespace {

std::size_t HashOf(std::u16string_view aWord) {
  return std::hash<std::u16string_view>{}(aWord);
}

}  // namespace

// With a 64-bit size_t the shift right by 40 and back left by 40 keeps the hash's top 24 bits and
// leaves the low 40 free for the place.
std::uint64_t TDistinctWords::TagOf(std::size_t aHash) {
  // The hash's high bits: the low ones choose the slot.
  constexpr unsigned kTagBits = 64 - kPlaceBits;
  return (static_cast<std::uint64_t>(aHash) >> (sizeof(std::size_t) * 8 - kTagBits)) << kPlaceBits;
}

std::u16string_view TDistinctWords::WordAt(std::uint64_t aPlace) const {
  const std::u16string& block = FBlocks[static_cast<std::size_t>(aPlace >> kOffsetInBlockBits)];
  const auto offset =
      static_cast<std::size_t>(aPlace & ((std::uint64_t{1} << kOffsetInBlockBits) - 1));
  // A word of 70000 units has the length units 1 and 4464, as 1 * 65536 + 4464 = 70000.
  const std::size_t length = static_cast<std::size_t>(block[offset - 2]) << 16 | block[offset - 1];
  return std::u16string_view(block).substr(offset, length);
}

std::uint64_t TDistinctWords::Store(std::u16string_view aWord) {
  const std::size_t units = aWord.size() + 2;
  // A new block starts when the word and its two length units exceed the spare capacity, so append
  // never reallocates.
  if (FBlocks.empty() || FBlocks.back().size() + units > FBlocks.back().capacity()) {
    FBlocks.emplace_back();
    FBlocks.back().reserve(std::max(units, kBlockUnits));
  }
  std::u16string& block = FBlocks.back();
  // A word's length in two units: a target may be one word of millions of units.
  block.push_back(static_cast<char16_t>(aWord.size() >> 16));
  block.push_back(static_cast<char16_t>(aWord.size() & 0xFFFF));
  const std::size_t offset = block.size();
  block.append(aWord);
  return static_cast<std::uint64_t>(FBlocks.size() - 1) << kOffsetInBlockBits | offset;
}

// Needs a non-empty table with a free slot, or the loop would not end; Insert sees to both.
// Comparing tags first spares most reads of the stored words.
std::size_t TDistinctWords::Probe(std::u16string_view aWord, std::size_t aHash) const {
  const std::size_t mask = FSlots.size() - 1;
  const std::uint64_t tag = TagOf(aHash);
  for (std::size_t i = aHash & mask;; i = (i + 1) & mask) {
    const std::uint64_t slot = FSlots[i];
    if (slot == 0)
      return i;
    if ((slot & ~kPlaceMask) == tag && WordAt((slot & kPlaceMask) - 1) == aWord)
      return i;
  }
}

void TDistinctWords::Grow() {
  std::vector<std::uint64_t> old = std::exchange(FSlots, {});
  FSlots.assign(old.empty() ? 16 : old.size() * 2, 0);
  for (const std::uint64_t slot : old) {
    if (slot == 0)
      continue;
    // The hash is computed again because a slot keeps only part of it. The words are known to be
    // distinct, so the first free slot will do.
    const std::size_t hash = HashOf(WordAt((slot & kPlaceMask) - 1));
    const std::size_t mask = FSlots.size() - 1;
    std::size_t i = hash & mask;
    while (FSlots[i] != 0)
      i = (i + 1) & mask;
    FSlots[i] = slot;
  }
}

bool TDistinctWords::Insert(std::u16string_view aWord) {
  // An empty table grows to 16 slots on the first insert; with 8 words in it, the next insert
  // doubles it to 32, even if that word is a duplicate.
  if ((FCount + 1) * 2 > FSlots.size())
    Grow();
  const std::size_t hash = HashOf(aWord);
  const std::size_t i = Probe(aWord, hash);
  if (FSlots[i] != 0)
    return false;
  FSlots[i] = TagOf(hash) | (Store(aWord) + 1);
  ++FCount;
  return true;
}

void TDistinctWords::Merge(TDistinctWords& aOther) {
  for (const std::u16string& block : aOther.FBlocks) {
    // Words of 3 and 5 units fill 12 units: the offsets are 2, then 7, then 14, which ends the
    // loop. The comparison includes equality because an empty last word starts at the block's very
    // end.
    for (std::size_t offset = 2; offset <= block.size();) {
      const std::size_t length =
          static_cast<std::size_t>(block[offset - 2]) << 16 | block[offset - 1];
      Insert(std::u16string_view(block).substr(offset, length));
      offset += length + 2;
    }
  }
  aOther.Clear();
}

void TDistinctWords::Clear() {
  FSlots = {};
  FBlocks = {};
  FCount = 0;
}

}  // namespace qv::tools
