#include "lang/special_word_list.h"

#include <algorithm>
#include <numeric>

#include "lang/char_class.h"

namespace qv {

namespace {

std::size_t LeadingRunLength(std::u16string_view text) {
  std::size_t n = 0;
  while (n < text.size() && lang::IsLetterOrDigit(text[n]))
    ++n;
  return n;
}

int Compare(std::u16string_view aLeft, std::u16string_view aRight) {
  return TOsLSpecialWordComparer::CompareTexts(aLeft, aRight);
}

}  // namespace

TOsLSpecialWordList::TOsLSpecialWordList(const std::filesystem::path& aFileName) {
  if (!aFileName.empty())
    LoadFromFile(aFileName, false);
}

void TOsLSpecialWordList::Sort() {
  // Sorted through their indices: a step moves four bytes instead of an entry with its
  // text, and each entry moves once, into its place.
  // The first four code units, packed in order (0 past the end), order the texts as far as
  // they differ there; only texts equal so far are compared whole.
  std::vector<std::uint64_t> keys(FItems.size());
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    const std::u16string& text = FItems[i].Text();
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < 4; ++k)
      key = key << 16 | (k < text.size() ? text[k] : 0u);
    keys[i] = key;
  }
  std::vector<std::uint32_t> order(FItems.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    if (keys[a] != keys[b])
      return keys[a] < keys[b];
    return TOsLSpecialWordComparer::CompareTexts(FItems[a].Text(), FItems[b].Text()) < 0;
  });
  std::vector<TOsLSpecialWord> sorted;
  sorted.reserve(FItems.size());
  for (const std::uint32_t i : order)
    sorted.push_back(std::move(FItems[i]));
  FItems = std::move(sorted);
  BuildIndex();
}

void TOsLSpecialWordList::ClearIndex() {
  FRuns.clear();
  FPrefixOf.clear();
}

const TOsLSpecialWordList::TRunSlot* TOsLSpecialWordList::FindSlot(std::u16string_view aKey,
                                                                   std::uint32_t aHash) const {
  const std::uint32_t hash = aHash;
  const std::size_t mask = FRuns.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const TRunSlot& slot = FRuns[i];
    if (slot.Length == 0)
      return nullptr;
    if (slot.Hash == hash && slot.Length == aKey.size() &&
        std::u16string_view(FItems[slot.First].Text()).substr(0, slot.Length) == aKey)
      return &slot;
  }
}

void TOsLSpecialWordList::BuildIndex() {
  ClearIndex();
  FRunFilter.reset();
  if (FItems.empty() || FItems.size() >= kNone)
    return;
  // At most half full, so that a probe for a run that is no entry's ends at once.
  std::size_t slots = 16;
  while (slots < FItems.size() * 2)
    slots *= 2;
  FRuns.assign(slots, TRunSlot{});
  FPrefixOf.assign(FItems.size(), kNone);
  // The backward search from a text goes on from entry j to entry j - 1 only while entry j
  // begins with the leading run of entry j - 1 (and that run is not empty): stops[j].
  std::vector<bool> stops(FItems.size() + 1, true);
  // The entries each of which begins the next, ending with the one before.
  std::vector<std::uint32_t> open;
  std::size_t previousRun = 0;
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    const std::u16string_view text = FItems[i].Text();
    const std::size_t run = LeadingRunLength(text);
    if (i > 0)
      stops[i] = previousRun == 0 || !text.starts_with(FItems[i - 1].Text().substr(0, previousRun));
    previousRun = run;
    const std::size_t keyLength = KeyLength(text, run);
    if (keyLength == 0)
      continue;  // texts are never empty; such an entry is found by nothing
    const std::u16string_view key = text.substr(0, keyLength);
    const std::uint32_t hash = HashText(key);
    FRunFilter.set(hash >> 14);
    const std::size_t mask = FRuns.size() - 1;
    std::size_t at = hash & mask;
    while (FRuns[at].Length != 0 &&
           !(FRuns[at].Hash == hash && FRuns[at].Length == keyLength &&
             std::u16string_view(FItems[FRuns[at].First].Text()).substr(0, keyLength) == key))
      at = (at + 1) & mask;
    TRunSlot& slot = FRuns[at];
    if (slot.Length == 0) {
      slot.Hash = hash;
      slot.Length = static_cast<std::uint32_t>(keyLength);
      slot.First = static_cast<std::uint32_t>(i);
    }
    slot.End = static_cast<std::uint32_t>(i + 1);
    if (text.size() == keyLength)
      slot.WholeLast = static_cast<std::uint32_t>(i);

    // The shorter entries with the same leading run that begin this one.
    while (!open.empty() && !text.starts_with(FItems[open.back()].Text()))
      open.pop_back();
    if (!open.empty() && FItems[open.back()].Text().size() == text.size()) {
      FPrefixOf[i] = FPrefixOf[open.back()];
      open.back() = static_cast<std::uint32_t>(i);
    } else {
      if (!open.empty() && FItems[open.back()].Text().size() >= keyLength)
        FPrefixOf[i] = open.back();
      open.push_back(static_cast<std::uint32_t>(i));
    }
  }
  // Where the backward search stops on its way down to a whole run: the first stop after
  // the last entry equal to the run.
  std::vector<std::uint32_t> nextStop(FItems.size() + 1, kNone);
  for (std::size_t j = FItems.size(); j-- > 1;)
    nextStop[j] = stops[j] ? static_cast<std::uint32_t>(j) : nextStop[j + 1];
  for (TRunSlot& slot : FRuns) {
    if (slot.Length != 0 && slot.WholeLast != kNone)
      slot.StopAfterWhole = nextStop[slot.WholeLast + 1];
  }
}

TOsLSpecialWordList::TLookUp TOsLSpecialWordList::LookUpSlot(std::u16string_view aText,
                                                             std::size_t aKeyLength,
                                                             std::uint32_t aHash,
                                                             bool aHasRun) const {
  TLookUp result;
  const std::size_t keyLength = aKeyLength;
  const TRunSlot* slot = FindSlot(aText.substr(0, keyLength), aHash);
  if (slot == nullptr)
    return result;
  result.Whole = slot->WholeLast != kNone;
  if (aText.size() == keyLength) {
    // The run alone: the first entry with it is the run, when any is.
    result.Entry = result.Whole ? static_cast<std::ptrdiff_t>(slot->First) : -1;
    return result;
  }
  // The entries are sorted code unit by code unit, so those with the text's leading run
  // hold its place among them.
  const auto first = FItems.begin() + slot->First;
  const auto end = FItems.begin() + slot->End;
  const auto at = std::lower_bound(first, end, aText,
                                   [](const TOsLSpecialWord& item, std::u16string_view text) {
                                     return Compare(item.Text(), text) < 0;
                                   });
  if (at != end && at->Text() == aText) {
    result.Entry = at - FItems.begin();
    return result;
  }
  if (at == first || !aHasRun)
    return result;
  // Every entry that begins the text begins the last entry before the text's place, which
  // the search reaches first; so the first of that entry and the shorter ones that begin
  // it to begin the text is the longest.
  std::uint32_t found = static_cast<std::uint32_t>(at - FItems.begin() - 1);
  while (found != kNone && !aText.starts_with(FItems[found].Text()))
    found = FPrefixOf[found];
  if (found == kNone)
    return result;
  // Between an entry longer than the run and the text stand only entries that begin with
  // that entry, so the backward search never stops before it; on its way down to the run
  // alone it stops at entries that lengthen the run and are no longer followed by it.
  if (FItems[found].Text().size() > keyLength || slot->StopAfterWhole == kNone ||
      Compare(aText, FItems[slot->StopAfterWhole].Text()) <= 0)
    result.Entry = found;
  return result;
}

std::ptrdiff_t TOsLSpecialWordList::ExactEntry(std::u16string_view aText) const {
  const TLookUp found = LookUp(aText, LeadingRunLength(aText));
  return found.Entry >= 0 &&
                 FItems[static_cast<std::size_t>(found.Entry)].Text().size() == aText.size()
             ? found.Entry
             : -1;
}

}  // namespace qv
