/*
 * Keeps yes-or-no answers per word in a hash table whose searches end at the first unused slot.
 * Find and Remember share the same hash and probe; entries are never removed singly, only all at
 * once, so no search chain is broken. Remember checks for the word, clears at a limit, grows if
 * needed and then probes again, because clearing and growing change where the free slot is.
 */
#include "speller/engine_answer_memo.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

constexpr std::size_t kFirstSlotCount = 1024;

}  // namespace

std::uint64_t TEngineAnswerMemo::HashOf(std::string_view aWord) {
  // Eight bytes at a time with a multiply-xorshift mix: words are short, nearly every
  // look-up hits, and the low bits pick the slot.
  constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ULL;
  // The length seeds the hash because the last chunk is padded with zeros: "a" and "a" followed by
  // a NUL give the same chunk but different hashes.
  std::uint64_t hash = aWord.size() * kMultiplier;
  const char* p = aWord.data();
  std::size_t left = aWord.size();
  for (; left >= 8; p += 8, left -= 8) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, p, 8);
    hash = (hash ^ chunk) * kMultiplier;
    hash ^= hash >> 29;
  }
  if (left > 0) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, p, left);
    hash = (hash ^ chunk) * kMultiplier;
  }
  hash ^= hash >> 32;
  hash *= 0xd6e8feb86659fd93ULL;
  hash ^= hash >> 32;
  return hash;
}

// The table must not be empty, or the mask would be meaningless. The loop ends because Grow keeps
// at least a quarter of the slots unused.
std::size_t TEngineAnswerMemo::Probe(std::string_view aWord, std::uint64_t aHash) const {
  const std::size_t mask = FSlots.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(aHash) & mask;; i = (i + 1) & mask) {
    const TSlot& slot = FSlots[i];
    if (!slot.Used)
      return i;
    if (slot.Hash == static_cast<std::uint32_t>(aHash) && slot.Length == aWord.size() &&
        std::memcmp(TextOf(slot), aWord.data(), aWord.size()) == 0)
      return i;
  }
}

std::optional<bool> TEngineAnswerMemo::Find(std::string_view aWord) const {
  if (FCount == 0)
    return std::nullopt;
  const TSlot& slot = FSlots[Probe(aWord, HashOf(aWord))];
  if (!slot.Used)
    return std::nullopt;
  return slot.Answer;
}

void TEngineAnswerMemo::Remember(std::string_view aWord, bool aAnswer) {
  // The length must fit the slot's 16-bit field, whatever larger limit was configured.
  if (aWord.size() > FLimits.MaxWordBytes || aWord.size() > UINT16_MAX || FLimits.MaxEntries == 0)
    return;
  const std::uint64_t hash = HashOf(aWord);
  if (FCount > 0 && FSlots[Probe(aWord, hash)].Used)
    return;
  if (FCount >= FLimits.MaxEntries || FTextBytes + aWord.size() > FLimits.MaxTextBytes)
    Clear();
  // With 1024 slots the 768th word still fits (3072 against 3072); the 769th gives 3076 and
  // doubles the table first.
  if (FSlots.empty() || (FCount + 1) * 4 > FSlots.size() * 3)
    Grow();
  TSlot& slot = FSlots[Probe(aWord, hash)];
  slot.Hash = static_cast<std::uint32_t>(hash);
  slot.Length = static_cast<std::uint16_t>(aWord.size());
  slot.Used = true;
  slot.Answer = aAnswer;
  if (aWord.size() <= kInlineBytes) {
    std::memcpy(slot.Text, aWord.data(), aWord.size());
  } else {
    const auto offset = static_cast<std::uint32_t>(FText.size());
    // The offset is stored instead of a pointer, since appending may move the buffer.
    std::memcpy(slot.Text, &offset, sizeof offset);
    FText.append(aWord);
  }
  FTextBytes += aWord.size();
  ++FCount;
}

void TEngineAnswerMemo::Grow() {
  std::vector<TSlot> old(std::max(FSlots.size() * 2, kFirstSlotCount));
  old.swap(FSlots);
  const std::size_t mask = FSlots.size() - 1;
  for (const TSlot& slot : old) {
    if (!slot.Used)
      continue;
    // The stored low half of the hash is enough to place a slot again, and as the words are all
    // different no text needs comparing.
    std::size_t i = static_cast<std::size_t>(slot.Hash) & mask;
    while (FSlots[i].Used)
      i = (i + 1) & mask;
    FSlots[i] = slot;
  }
}

void TEngineAnswerMemo::Clear() {
  // The slots keep their size: a project that filled them once will again.
  std::fill(FSlots.begin(), FSlots.end(), TSlot{});
  FText.clear();
  FTextBytes = 0;
  FCount = 0;
}

}  // namespace qv
