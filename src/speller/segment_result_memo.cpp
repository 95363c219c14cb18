/*
 * Stores check results in two generations, each an append-only text buffer, an entry list and an
 * open-addressed slot table. Remember and Find both store through the memo's Add, which retires
 * the current generation when the next entry would overfill it. Find searches the current
 * generation before the previous one, and copies a hit in the latter forward. The hash passed in
 * must come from HashOf with the same target and options, or the entry is not met again.
 */
#include "speller/segment_result_memo.h"

#include <algorithm>
#include <utility>

#include "speller/text_hash.h"

namespace qv {

namespace {

constexpr std::size_t kFirstSlotCount = 1024;

// The hash's bits that a slot keeps: on 64 bits the half that the slot's position does not
// already tell.
std::uint32_t TagOf(std::size_t aHash) {
  if constexpr (sizeof(std::size_t) > sizeof(std::uint32_t))
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(aHash) >> 32);
  else
    return static_cast<std::uint32_t>(aHash);
}

}  // namespace

void TSegmentResultMemo::AppendWord(std::u16string& aWords, std::u16string_view aWord) {
  // The length goes first because ForEachWord reads it to know where the word ends: "cat" is
  // stored as four units, 3 and then its letters.
  aWords.push_back(static_cast<char16_t>(aWord.size()));
  aWords.append(aWord);
}

// The source takes no part in the hash, so entries that differ just in their source share a probe
// chain and Find tells them apart.
std::size_t TSegmentResultMemo::HashOf(std::u16string_view aTarget, std::uint8_t aOptions) {
  return HashUnits(aTarget, aOptions);
}

const TSegmentResultMemo::TEntry* TSegmentResultMemo::TGeneration::Find(
    std::size_t aHash, std::u16string_view aTarget, std::uint8_t aOptions,
    std::u16string_view aSource) const {
  // Without slots the mask would wrap round to the largest value and index outside the table.
  if (Slots.empty())
    return nullptr;
  const std::size_t mask = Slots.size() - 1;
  // The same target may stand here with several sources: every entry of the hash is tried.
  for (std::size_t i = aHash & mask; Slots[i].Entry != 0; i = (i + 1) & mask) {
    // The tag is compared inside the slot, so a mismatch is passed over without touching Entries
    // or Text.
    if (Slots[i].Hash != TagOf(aHash))
      continue;
    const TEntry& entry = Entries[Slots[i].Entry - 1];
    if (entry.Hash != aHash || entry.Options != aOptions || entry.TargetLength != aTarget.size())
      continue;
    const std::u16string_view text(Text.data() + entry.Text,
                                   entry.TargetLength + entry.SourceLength);
    if (text.substr(0, entry.TargetLength) != aTarget)
      continue;
    // An entry whose check never looked at the source answers for whatever source is asked about;
    // otherwise the stored source must be equal.
    if (!entry.LooksAtSource || text.substr(entry.TargetLength) == aSource)
      return &entry;
  }
  return nullptr;
}

void TSegmentResultMemo::TGeneration::Add(const TEntry& aEntry, std::u16string_view aTarget,
                                          std::u16string_view aSource, std::u16string_view aWords) {
  // Growing before the table is more than half full keeps free slots in it, which end the probe
  // loops. With 1024 slots, the 513th entry doubles the table to 2048.
  if (Slots.empty() || (Entries.size() + 1) * 2 > Slots.size()) {
    Slots.assign(std::max(Slots.size() * 2, kFirstSlotCount), TSlot{});
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t e = 0; e < Entries.size(); ++e) {
      // Positions are worked out again from the full hash in the entry, as a slot's tag may lack
      // the low bits that place it.
      std::size_t i = Entries[e].Hash & mask;
      while (Slots[i].Entry != 0)
        i = (i + 1) & mask;
      Slots[i] = {static_cast<std::uint32_t>(e + 1), TagOf(Entries[e].Hash)};
    }
  }
  TEntry entry = aEntry;
  // The offset is taken before the appends, while the buffer's end is still where the target will
  // start.
  entry.Text = static_cast<std::uint32_t>(Text.size());
  Text.append(aTarget);
  Text.append(aSource);
  Text.append(aWords);
  Entries.push_back(entry);
  const std::size_t mask = Slots.size() - 1;
  std::size_t i = entry.Hash & mask;
  while (Slots[i].Entry != 0)
    i = (i + 1) & mask;
  // The entry is already pushed, so the size is its index plus one, and 0 stays free to mean an
  // empty slot.
  Slots[i] = {static_cast<std::uint32_t>(Entries.size()), TagOf(entry.Hash)};
}

void TSegmentResultMemo::TGeneration::Clear() {
  Entries.clear();
  std::fill(Slots.begin(), Slots.end(), TSlot{});
  Text.clear();
}

bool TSegmentResultMemo::Find(std::size_t aHash, std::u16string_view aTarget, std::uint8_t aOptions,
                              std::u16string_view aSource, TResult& aResult) {
  if (!Takes(aTarget) || (FCurrent.Entries.empty() && FPrevious.Entries.empty()))
    return false;
  const std::size_t hash = aHash;
  const TGeneration* generation = &FCurrent;
  const TEntry* entry = FCurrent.Find(hash, aTarget, aOptions, aSource);
  if (entry == nullptr) {
    generation = &FPrevious;
    entry = FPrevious.Find(hash, aTarget, aOptions, aSource);
    if (entry == nullptr)
      return false;
  }
  const std::u16string_view text(generation->Text.data() + entry->Text,
                                 entry->TargetLength + entry->SourceLength + entry->WordsLength);
  aResult.TotalWords = entry->TotalWords;
  aResult.Reported = entry->Reported;
  // The words are copied out before the Add below, which may clear the buffer that the view points
  // into.
  aResult.Words.assign(text.substr(entry->TargetLength + entry->SourceLength));
  if (generation == &FPrevious) {
    // Still in use: it moves on to the current generation before the previous one is dropped.
    const TEntry copy = *entry;
    // Add may swap the generations and clear the one that holds this entry and its source, so both
    // are copied first.
    const std::u16string source(text.substr(entry->TargetLength, entry->SourceLength));
    Add(hash, copy, aTarget, source, aResult.Words);
  }
  return true;
}

void TSegmentResultMemo::Remember(std::size_t aHash, std::u16string_view aTarget,
                                  std::uint8_t aOptions,
                                  std::optional<std::u16string_view> aSourceLookedAt,
                                  const TResult& aResult) {
  const std::u16string_view source = aSourceLookedAt.value_or(std::u16string_view());
  if (!Takes(aTarget) || !FitsLimit(source.size()))
    return;
  TEntry entry;
  entry.TargetLength = static_cast<std::uint16_t>(aTarget.size());
  entry.SourceLength = static_cast<std::uint16_t>(source.size());
  entry.WordsLength = static_cast<std::uint32_t>(aResult.Words.size());
  entry.TotalWords = aResult.TotalWords;
  entry.Reported = aResult.Reported;
  entry.Options = aOptions;
  // Kept apart from the length, so that an empty source that was looked at differs from a source
  // that played no part.
  entry.LooksAtSource = aSourceLookedAt.has_value();
  Add(aHash, entry, aTarget, source, aResult.Words);
}

void TSegmentResultMemo::Add(std::size_t aHash, TEntry aEntry, std::u16string_view aTarget,
                             std::u16string_view aSource, std::u16string_view aWords) {
  // Two slots are counted per entry because the table is kept at most half full.
  const std::size_t bytes = sizeof(TEntry) + 2 * sizeof(TGeneration::TSlot) +
                            (aTarget.size() + aSource.size() + aWords.size()) * sizeof(char16_t);
  // Such a result would not fit even an empty generation, so it is skipped before it can push out
  // what is stored.
  if (bytes > FLimits.MaxGenerationBytes)
    return;
  if (FCurrent.Bytes() + bytes > FLimits.MaxGenerationBytes) {
    // The previous generation's buffers serve the next one.
    std::swap(FPrevious, FCurrent);
    // After the swap this is the older generation; clearing it drops its entries but keeps its
    // storage.
    FCurrent.Clear();
  }
  aEntry.Hash = aHash;
  FCurrent.Add(aEntry, aTarget, aSource, aWords);
}

void TSegmentResultMemo::Clear() {
  FCurrent.Clear();
  FPrevious.Clear();
}

}  // namespace qv
