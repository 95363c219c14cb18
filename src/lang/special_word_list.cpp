#include "lang/special_word_list.h"

#include <algorithm>
#include <numeric>

#include "lang/char_class.h"

namespace qv {

namespace {

std::u16string_view LeadingLetterOrDigitRun(std::u16string_view text) {
  std::size_t n = 0;
  while (n < text.size() && lang::IsLetterOrDigit(text[n]))
    ++n;
  return text.substr(0, n);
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
  BuildBlocks();
}

void TOsLSpecialWordList::BuildBlocks() {
  FBlocks.clear();
  FBlockOfKey.clear();
  FAsciiBlocks.clear();
  FTexts.clear();
  FLeadingRuns.clear();
  FRunSketches.clear();
  FMaxLength = 0;
  FFirstUnits.reset();
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    // Texts are never empty, and a NUL in one would end a text it is compared with: such
    // an entry leaves the lists without quick tests rather than misread.
    if (FItems[i].Text().empty() || FItems[i].Text().find(u'\0') != std::u16string::npos) {
      FBlocks.clear();
      FBlockOfKey.clear();
      FAsciiBlocks.clear();
      FTexts.clear();
      FLeadingRuns.clear();
      FRunSketches.clear();
      return;
    }

    FMaxLength = std::max(FMaxLength, FItems[i].Text().size());
    FFirstUnits.set(FItems[i].Text()[0]);
    const std::uint32_t key = BlockKey(FItems[i].Text());
    if (FBlocks.empty() || FBlocks.back().Key != key) {
      if (const std::size_t ascii = AsciiSlot(key); ascii < kAsciiSlots) {
        if (FAsciiBlocks.empty())
          FAsciiBlocks.assign(kAsciiSlots, -1);
        FAsciiBlocks[ascii] = static_cast<std::int32_t>(FBlocks.size());
      } else {
        FBlockOfKey.emplace(key, FBlocks.size());
      }
      FBlocks.push_back({key, i});
    }
  }
  // At most half full, so that a probe for a word that is no entry ends at once.
  std::size_t slots = 16;
  while (slots < FItems.size() * 2)
    slots *= 2;
  FTexts.assign(slots, TTextSlot{});
  FLeadingRuns.assign(slots, TTextSlot{});
  FRunSketches.assign(slots, TRunSketch{});
  FTextFilter.reset();
  FLeadingRunFilter.reset();
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    // The first of equal texts stays.
    InsertText(FTexts, FTextFilter, i, FItems[i].Text().size());
    const std::u16string_view text = FItems[i].Text();
    const std::size_t run = LeadingLetterOrDigitRun(text).size();
    if (run > 0) {
      TRunSketch& sketch = FRunSketches[InsertText(FLeadingRuns, FLeadingRunFilter, i, run)];
      if (run == text.size())
        sketch.Whole = true;
      else if (run + 1 == text.size())
        sketch.Ends |= UnitBit(text[run]);
      else
        sketch.Pairs |= PairBit(text[run], text[run + 1]);
    }
  }
}

std::uint32_t TOsLSpecialWordList::HashText(std::u16string_view aText) {
  std::uint32_t hash = kHashStart;
  for (const char16_t c : aText)
    hash = HashStep(hash, c);
  return HashFinish(hash);
}

std::size_t TOsLSpecialWordList::ProbeText(const std::vector<TTextSlot>& aTable,
                                           std::u16string_view aText, std::uint32_t aHash) const {
  const std::size_t mask = aTable.size() - 1;
  for (std::size_t i = aHash & mask;; i = (i + 1) & mask) {
    const TTextSlot& slot = aTable[i];
    if (slot.Length == 0)
      return i;
    if (slot.Hash == aHash && slot.Length == aText.size() &&
        std::u16string_view(FItems[slot.Index].Text()).substr(0, slot.Length) == aText)
      return i;
  }
}

std::size_t TOsLSpecialWordList::InsertText(std::vector<TTextSlot>& aTable,
                                            std::bitset<kFilterBits>& aFilter, std::size_t aIndex,
                                            std::size_t aLength) {
  const std::u16string_view text = std::u16string_view(FItems[aIndex].Text()).substr(0, aLength);
  const std::uint32_t hash = HashText(text);
  aFilter.set(FilterBit(hash));
  const std::size_t at = ProbeText(aTable, text, hash);
  TTextSlot& slot = aTable[at];
  if (slot.Length == 0)
    slot = {hash, static_cast<std::uint32_t>(aIndex), static_cast<std::uint32_t>(aLength)};
  return at;
}

std::ptrdiff_t TOsLSpecialWordList::BlockOfKey(std::uint32_t aKey) const {
  if (const std::size_t ascii = AsciiSlot(aKey); ascii < kAsciiSlots)
    return FAsciiBlocks.empty() ? -1 : FAsciiBlocks[ascii];
  const auto found = FBlockOfKey.find(aKey);
  return found == FBlockOfKey.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
}

std::vector<TOsLSpecialWordList::TBlock>::const_iterator TOsLSpecialWordList::BlockAtOrAfter(
    std::uint32_t aKey) const {
  return std::lower_bound(FBlocks.begin(), FBlocks.end(), aKey,
                          [](const TBlock& block, std::uint32_t key) { return block.Key < key; });
}

bool TOsLSpecialWordList::MayBeginWithEntry(std::u16string_view aText) const {
  if (FBlocks.empty())
    return true;
  // The text ends at its first NUL; entries are never empty, so any entry that begins it
  // has its first two code units, or is its first code unit alone.
  if (aText.empty() || aText[0] == u'\0' || !FFirstUnits[aText[0]])
    return false;
  if (BlockOfKey(BlockKey(aText.substr(0, 1))) >= 0)
    return true;
  return aText.size() > 1 && aText[1] != u'\0' && BlockOfKey(BlockKey(aText)) >= 0;
}

bool TOsLSpecialWordList::FindExact(std::u16string_view aText, std::size_t& aPos) const {
  // Sorted code unit by code unit, every entry before the text's block is below the text
  // and every entry after it above, so the search within the block gives the same
  // position as one over the whole list.
  auto first = FItems.begin();
  auto last = FItems.end();
  if (!FBlocks.empty() && !aText.empty()) {
    const std::uint32_t key = BlockKey(aText);
    const std::ptrdiff_t index = BlockOfKey(key);
    const auto block = index >= 0 ? FBlocks.begin() + index : BlockAtOrAfter(key);
    if (block == FBlocks.end() || block->Key != key) {
      aPos = block == FBlocks.end() ? FItems.size() : block->Start;
      return false;
    }
    first = FItems.begin() + static_cast<std::ptrdiff_t>(block->Start);
    if (const auto next = block + 1; next != FBlocks.end())
      last = FItems.begin() + static_cast<std::ptrdiff_t>(next->Start);
  }
  const auto it = std::lower_bound(
      first, last, aText, [](const TOsLSpecialWord& item, std::u16string_view text) {
        return TOsLSpecialWordComparer::CompareTexts(item.Text(), text) < 0;
      });
  aPos = static_cast<std::size_t>(it - FItems.begin());
  return it != FItems.end() && it->Text() == aText;
}

bool TOsLSpecialWordList::FindExactIndex(std::u16string_view aText, std::size_t& aIndex) const {
  if (FBlocks.empty())
    return MayBeginWithEntry(aText) && FindExact(aText, aIndex);
  if (aText.empty())
    return false;
  const std::uint32_t hash = HashText(aText);
  if (!FTextFilter[FilterBit(hash)])
    return false;
  const TTextSlot& slot = FTexts[ProbeText(FTexts, aText, hash)];
  if (slot.Length == 0)
    return false;
  aIndex = slot.Index;
  return true;
}

bool TOsLSpecialWordList::MayHaveLeadingRun(std::u16string_view aRun) const {
  if (FBlocks.empty())
    return true;
  if (aRun.empty())
    return false;
  const std::uint32_t hash = HashText(aRun);
  return FLeadingRunFilter[FilterBit(hash)] &&
         FLeadingRuns[ProbeText(FLeadingRuns, aRun, hash)].Length != 0;
}

bool TOsLSpecialWordList::SketchMayBeginRunWith(std::u16string_view aRun, std::uint32_t aHash,
                                                char16_t aNext, char16_t aAfterNext) const {
  if (FBlocks.empty())
    return true;
  if (aRun.empty() || !FLeadingRunFilter[FilterBit(aHash)])
    return false;
  const std::size_t at = ProbeText(FLeadingRuns, aRun, aHash);
  if (FLeadingRuns[at].Length == 0)
    return false;
  const TRunSketch& sketch = FRunSketches[at];
  return sketch.Whole || (sketch.Ends & UnitBit(aNext)) != 0 ||
         (sketch.Pairs & PairBit(aNext, aAfterNext)) != 0;
}

bool TOsLSpecialWordList::IsEntryRun(std::u16string_view aRun, std::uint32_t aHash) const {
  if (FBlocks.empty())
    return true;
  if (aRun.empty() || !FLeadingRunFilter[FilterBit(aHash)])
    return false;
  const std::size_t at = ProbeText(FLeadingRuns, aRun, aHash);
  return FLeadingRuns[at].Length != 0 && FRunSketches[at].Whole;
}

bool TOsLSpecialWordList::Find(std::u16string_view aText, std::size_t& aPos) const {
  // Without entries there is nothing to find, and no window below: the search would read
  // the whole rest of the text for every word.
  if (FItems.empty() || !MayBeginWithEntry(aText))
    return false;
  // The tokenizer hands over the whole rest of the segment for every word. Past the
  // longest entry's length plus one, the text changes neither which entries begin it nor
  // where it sorts among them, so only that much is looked at.
  const std::u16string_view window =
      FBlocks.empty() ? aText : aText.substr(0, std::min(aText.size(), FMaxLength + 1));
  const std::u16string_view rest = window.substr(0, std::min(window.find(u'\0'), window.size()));
  std::size_t i = 0;
  if (FindExact(rest, i)) {
    aPos = i;
    return true;
  }
  if (i == 0)
    return false;
  --i;
  std::u16string_view s = FItems[i].Text();
  if (rest.starts_with(s)) {
    aPos = i;
    return true;
  }
  // Walk back over the entries that share the leading letters and digits of the one
  // examined before them: they hold the shorter phrases with the same first word.
  while (i > 0) {
    --i;
    const std::u16string_view t = FItems[i].Text();
    const std::u16string_view lead = LeadingLetterOrDigitRun(t);
    if (lead.empty() || !s.starts_with(lead))
      return false;
    s = t;
    if (rest.starts_with(s)) {
      aPos = i;
      return true;
    }
  }
  return false;
}

}  // namespace qv
