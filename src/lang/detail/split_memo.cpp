/*
 * Keeps a hash table from a word's text to the pieces it splits into, with texts and pieces packed
 * in two shared arrays that slots refer to by offset. Positions are stored relative to the word's
 * start, so Find can place the same pieces at another base. When a bound is reached, Remember
 * empties the whole memo and goes on.
 */
#include "lang/detail/split_memo.h"

#include <algorithm>

namespace qv::lang::detail {

std::uint32_t SplitMemo::HashOf(std::u16string_view aWord) {
  std::uint32_t hash = 2166136261u;
  for (const char16_t c : aWord)
    hash = (hash ^ c) * 16777619u;
  // The multiplication carries upwards only, so the high bits are folded into the low ones, which
  // Probe's mask selects.
  return hash ^ (hash >> 15);
}

std::size_t SplitMemo::Probe(std::u16string_view aWord, std::uint32_t aHash) const {
  const std::size_t mask = FSlots.size() - 1;
  // Ends at the word's slot or at the free slot where it belongs. The loop needs a free slot,
  // which the half-full limit guarantees.
  for (std::size_t i = aHash & mask;; i = (i + 1) & mask) {
    const TSlot& slot = FSlots[i];
    if (slot.Length == 0)
      return i;
    if (slot.Hash == aHash && slot.Length == aWord.size() &&
        std::u16string_view(FTexts).substr(slot.Text, slot.Length) == aWord)
      return i;
  }
}

bool SplitMemo::Find(std::u16string_view aWord, std::size_t aBase,
                     std::vector<Piece>& aPieces) const {
  // Before the first word FSlots is empty and Probe would have no slot to read, so FCount is
  // tested first.
  if (FCount == 0 || aWord.empty() || aWord.size() > kMaxWordLength)
    return false;
  const TSlot& slot = FSlots[Probe(aWord, HashOf(aWord))];
  if (slot.Length == 0)
    return false;
  for (std::size_t i = 0; i < slot.PieceCount; ++i) {
    const TStoredPiece& p = FPieces[slot.Pieces + i];
    aPieces.push_back({aBase + p.Pos, p.Len, p.Cls, p.Flags});
  }
  return true;
}

void SplitMemo::Remember(std::u16string_view aWord, std::size_t aBase,
                         const std::vector<Piece>& aPieces) {
  // These limits also keep lengths and counts within a uint8_t.
  if (aWord.empty() || aWord.size() > kMaxWordLength || aPieces.size() > kMaxWordLength)
    return;
  if (FCount >= kMaxWords || FPieces.size() + aPieces.size() > kMaxPieces)
    Clear();
  // Comes before Probe, since growing would invalidate the slot reference. The first word makes
  // 1024 slots, the 513th 2048.
  if ((FCount + 1) * 2 > FSlots.size())
    Grow();
  const std::uint32_t hash = HashOf(aWord);
  TSlot& slot = FSlots[Probe(aWord, hash)];
  if (slot.Length != 0)
    return;
  slot.Hash = hash;
  slot.Text = static_cast<std::uint32_t>(FTexts.size());
  slot.Pieces = static_cast<std::uint32_t>(FPieces.size());
  slot.Length = static_cast<std::uint8_t>(aWord.size());
  slot.PieceCount = static_cast<std::uint8_t>(aPieces.size());
  FTexts.append(aWord);
  for (const Piece& p : aPieces) {
    FPieces.push_back({static_cast<std::uint8_t>(p.pos - aBase), static_cast<std::uint8_t>(p.len),
                       p.cls, p.flags});
  }
  ++FCount;
}

void SplitMemo::Grow() {
  // A project splits a few thousand distinct words at most: a table that grows with them
  // stays in the cache, where one of the largest size would be read all over.
  std::vector<TSlot> old(std::max<std::size_t>(FSlots.size() * 2, kFirstSlotCount));
  old.swap(FSlots);
  const std::size_t mask = FSlots.size() - 1;
  for (const TSlot& slot : old) {
    if (slot.Length == 0)
      continue;
    // The words are distinct and carry their hash, so a free slot is all that is sought.
    std::size_t i = slot.Hash & mask;
    while (FSlots[i].Length != 0)
      i = (i + 1) & mask;
    FSlots[i] = slot;
  }
}

void SplitMemo::Clear() {
  std::fill(FSlots.begin(), FSlots.end(), TSlot{});
  FTexts.clear();
  FPieces.clear();
  FCount = 0;
}

}  // namespace qv::lang::detail
