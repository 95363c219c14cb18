#include "lang/special_word_list.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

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

TOsLSpecialWordList::~TOsLSpecialWordList() = default;

// The views point into heap blocks, which move with their owners; the list moved from is
// left empty.
TOsLSpecialWordList::TOsLSpecialWordList(TOsLSpecialWordList&& aOther) noexcept {
  *this = std::move(aOther);
}

TOsLSpecialWordList& TOsLSpecialWordList::operator=(TOsLSpecialWordList&& aOther) noexcept {
  if (this == &aOther)
    return *this;
  FTexts = aOther.FTexts;
  FTextUnits = aOther.FTextUnits;
  FEntries = aOther.FEntries;
  FRuns = aOther.FRuns;
  FRunFilter = aOther.FRunFilter;
  FOwnTexts = std::move(aOther.FOwnTexts);
  FOwnEntries = std::move(aOther.FOwnEntries);
  FOwnRuns = std::move(aOther.FOwnRuns);
  FOwnFilter = std::move(aOther.FOwnFilter);
  FCompiled = std::move(aOther.FCompiled);
  FFromCompiledForm = aOther.FFromCompiledForm;
  aOther.Clear();
  return *this;
}

void TOsLSpecialWordList::ViewOwnStorage() {
  FCompiled = {};
  FTexts = FOwnTexts.data();
  FTextUnits = FOwnTexts.size();
  FEntries = FOwnEntries;
  FRuns = FOwnRuns;
  FRunFilter = FOwnFilter.data();
}

void TOsLSpecialWordList::Thaw() {
  if (FCompiled.Words == nullptr)
    return;
  FOwnTexts.assign(FTexts, FTexts + FTextUnits);
  FOwnEntries.assign(FEntries.begin(), FEntries.end());
  FOwnRuns.assign(FRuns.begin(), FRuns.end());
  FOwnFilter.assign(FRunFilter, FRunFilter + kFilterWords);
  ViewOwnStorage();
}

void TOsLSpecialWordList::Add(const TOsLSpecialWord& aWord) {
  Thaw();
  const std::u16string& text = aWord.Text();
  // Offsets and lengths are 32-bit, in memory as in the compiled form.
  if (text.size() >= kNone || FOwnTexts.size() >= kNone - text.size() ||
      FOwnEntries.size() >= kNone - 1)
    throw std::length_error("special-word list too large");
  TEntry entry;
  entry.Offset = static_cast<std::uint32_t>(FOwnTexts.size());
  entry.Length = static_cast<std::uint32_t>(text.size());
  entry.Type = aWord.Type();
  entry.Gender = aWord.Gender();
  entry.Number = aWord.Number();
  FOwnTexts.insert(FOwnTexts.end(), text.begin(), text.end());
  FOwnEntries.push_back(entry);
  ClearIndex();
}

void TOsLSpecialWordList::Clear() {
  FOwnTexts.clear();
  FOwnEntries.clear();
  ClearIndex();
}

void TOsLSpecialWordList::Sort() {
  Thaw();
  // Sorted through their indices: a step moves four bytes instead of an entry, and the
  // texts are laid out anew in sort order afterwards.
  // The first four code units, packed in order (0 past the end), order the texts as far as
  // they differ there; only texts equal so far are compared whole.
  const std::size_t count = FOwnEntries.size();
  std::vector<std::uint64_t> keys(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::u16string_view text = TextOf(i);
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < 4; ++k)
      key = key << 16 | (k < text.size() ? text[k] : 0u);
    keys[i] = key;
  }
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  const auto less = [&](std::uint32_t a, std::uint32_t b) {
    if (keys[a] != keys[b])
      return keys[a] < keys[b];
    return TOsLSpecialWordComparer::CompareTexts(TextOf(a), TextOf(b)) < 0;
  };
  // A list sorted before and added to since (the speller's special words, then its
  // addendums) is in order up to the added entries: only those are sorted, then merged in
  // after the equal ones before them, where a stable sort of the whole would put them.
  const auto sortedEnd = std::is_sorted_until(order.begin(), order.end(), less);
  std::stable_sort(sortedEnd, order.end(), less);
  std::inplace_merge(order.begin(), sortedEnd, order.end(), less);
  std::vector<char16_t> texts;
  texts.reserve(FOwnTexts.size());
  std::vector<TEntry> sorted;
  sorted.reserve(count);
  for (const std::uint32_t i : order) {
    TEntry entry = FOwnEntries[i];
    const std::u16string_view text = TextOf(entry);
    entry.Offset = static_cast<std::uint32_t>(texts.size());
    texts.insert(texts.end(), text.begin(), text.end());
    sorted.push_back(entry);
  }
  FOwnTexts = std::move(texts);
  FOwnEntries = std::move(sorted);
  BuildIndex();
}

void TOsLSpecialWordList::ClearIndex() {
  FOwnRuns.clear();
  FFromCompiledForm = false;
  ViewOwnStorage();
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
        TextOf(slot.First).substr(0, slot.Length) == aKey)
      return &slot;
  }
}

void TOsLSpecialWordList::BuildIndex() {
  ClearIndex();
  FOwnFilter.assign(kFilterWords, 0);
  for (TEntry& entry : FOwnEntries)
    entry.PrefixOf = kNone;
  const std::size_t count = FOwnEntries.size();
  if (count == 0) {
    ViewOwnStorage();
    return;
  }
  std::vector<std::uint32_t> keyLengths(count);
  // Entries with one leading run mostly stand together: the runs that differ from the one
  // before bound the number of slots taken.
  std::size_t runs = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::u16string_view text = TextOf(i);
    keyLengths[i] = static_cast<std::uint32_t>(KeyLength(text, LeadingRunLength(text)));
    if (i == 0 || keyLengths[i] != keyLengths[i - 1] ||
        text.substr(0, keyLengths[i]) != TextOf(i - 1).substr(0, keyLengths[i]))
      ++runs;
  }
  // At most half full, so that a probe for a run that is no entry's ends at once.
  std::size_t slots = 16;
  while (slots < runs * 2)
    slots *= 2;
  FOwnRuns.assign(slots, TRunSlot{});
  // The backward search from a text goes on from entry j to entry j - 1 only while entry j
  // begins with the leading run of entry j - 1 (and that run is not empty): stops[j].
  std::vector<bool> stops(count + 1, true);
  // The entries each of which begins the next, ending with the one before.
  std::vector<std::uint32_t> open;
  std::size_t previousRun = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::u16string_view text = TextOf(i);
    const std::size_t run = LeadingRunLength(text);
    if (i > 0)
      stops[i] = previousRun == 0 || !text.starts_with(TextOf(i - 1).substr(0, previousRun));
    previousRun = run;
    const std::size_t keyLength = keyLengths[i];
    if (keyLength == 0)
      continue;  // texts are never empty; such an entry is found by nothing
    const std::u16string_view key = text.substr(0, keyLength);
    const std::uint32_t hash = HashText(key);
    FOwnFilter[hash >> 20] |= std::uint64_t{1} << ((hash >> 14) & 63);
    const std::size_t mask = slots - 1;
    std::size_t at = hash & mask;
    while (FOwnRuns[at].Length != 0 &&
           !(FOwnRuns[at].Hash == hash && FOwnRuns[at].Length == keyLength &&
             TextOf(FOwnRuns[at].First).substr(0, keyLength) == key))
      at = (at + 1) & mask;
    TRunSlot& slot = FOwnRuns[at];
    if (slot.Length == 0) {
      slot.Hash = hash;
      slot.Length = static_cast<std::uint32_t>(keyLength);
      slot.First = static_cast<std::uint32_t>(i);
    }
    slot.End = static_cast<std::uint32_t>(i + 1);
    if (text.size() == keyLength)
      slot.WholeLast = static_cast<std::uint32_t>(i);

    // The shorter entries with the same leading run that begin this one.
    while (!open.empty() && !text.starts_with(TextOf(open.back())))
      open.pop_back();
    if (!open.empty() && FOwnEntries[open.back()].Length == text.size()) {
      FOwnEntries[i].PrefixOf = FOwnEntries[open.back()].PrefixOf;
      open.back() = static_cast<std::uint32_t>(i);
    } else {
      if (!open.empty() && FOwnEntries[open.back()].Length >= keyLength)
        FOwnEntries[i].PrefixOf = open.back();
      open.push_back(static_cast<std::uint32_t>(i));
    }
  }
  // Where the backward search stops on its way down to a whole run: the first stop after
  // the last entry equal to the run.
  std::vector<std::uint32_t> nextStop(count + 1, kNone);
  for (std::size_t j = count; j-- > 1;)
    nextStop[j] = stops[j] ? static_cast<std::uint32_t>(j) : nextStop[j + 1];
  for (TRunSlot& slot : FOwnRuns) {
    if (slot.Length != 0 && slot.WholeLast != kNone)
      slot.StopAfterWhole = nextStop[slot.WholeLast + 1];
  }
  ViewOwnStorage();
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
  const auto first = FEntries.begin() + slot->First;
  const auto end = FEntries.begin() + slot->End;
  const auto at =
      std::lower_bound(first, end, aText, [this](const TEntry& item, std::u16string_view text) {
        return Compare(TextOf(item), text) < 0;
      });
  if (at != end && TextOf(*at) == aText) {
    result.Entry = at - FEntries.begin();
    return result;
  }
  if (at == first || !aHasRun)
    return result;
  // Every entry that begins the text begins the last entry before the text's place, which
  // the search reaches first; so the first of that entry and the shorter ones that begin
  // it to begin the text is the longest.
  std::uint32_t found = static_cast<std::uint32_t>(at - FEntries.begin() - 1);
  while (found != kNone && !aText.starts_with(TextOf(found)))
    found = FEntries[found].PrefixOf;
  if (found == kNone)
    return result;
  // Between an entry longer than the run and the text stand only entries that begin with
  // that entry, so the backward search never stops before it; on its way down to the run
  // alone it stops at entries that lengthen the run and are no longer followed by it.
  if (FEntries[found].Length > keyLength || slot->StopAfterWhole == kNone ||
      Compare(aText, TextOf(slot->StopAfterWhole)) <= 0)
    result.Entry = found;
  return result;
}

std::ptrdiff_t TOsLSpecialWordList::ExactEntry(std::u16string_view aText) const {
  const TLookUp found = LookUp(aText, LeadingRunLength(aText));
  return found.Entry >= 0 && FEntries[static_cast<std::size_t>(found.Entry)].Length == aText.size()
             ? found.Entry
             : -1;
}

}  // namespace qv
