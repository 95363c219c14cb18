// The special words and addendum words handed to the tokenizer, sorted by text.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "lang/special_word.h"

namespace qv {

class TOsLSpecialWordList {
 public:
  // An empty list; with a file name, followed by LoadFromFile(aFileName, false).
  explicit TOsLSpecialWordList(const std::filesystem::path& aFileName = {});

  // Reads a special-words or addendum file (one entry per line: text, tab, type name,
  // tab, gender, tab, number). A missing file or an empty name changes nothing. A file
  // that exists but cannot be opened or read raises EInOutError; reading stops quietly at
  // the first line that cannot be decoded, keeping the entries before it. Unless
  // aIsAddendum, the list is emptied first and every entry whose upper-case form differs
  // gets a second entry with that form. The list is sorted afterwards.
  void LoadFromFile(const std::filesystem::path& aFileName, bool aIsAddendum);

  // The answer of the one look-up for a text whose first aRunLength code units are its
  // leading run of letters and digits.
  struct TLookUp {
    // An entry is the run itself.
    bool Whole = false;
    // The entry the search from the text's place in the list gives (an entry equal to the
    // text, the first of them; else the longest entry with the same first word that begins
    // the text, unless entries that lengthen that word stand between it and the text), when
    // its leading run is the text's; otherwise -1. For a text that begins with no letter or
    // digit only an entry equal to it is given.
    std::ptrdiff_t Entry = -1;
  };
  // The one look-up the tokenizer makes; aText ends where the caller's text ends (at its
  // first NUL), and a special word the tokenizer can take always has the text's leading run.
  // Only a sorted list answers: entries added since the last Sort are not seen.
  TLookUp LookUp(std::u16string_view aText, std::size_t aRunLength) const {
    // Most runs are no entry's: the filter answers for them without a call.
    const std::size_t keyLength = KeyLength(aText, aRunLength);
    if (keyLength == 0)
      return {};
    const std::uint32_t hash = HashText(aText.substr(0, keyLength));
    if (FRuns.empty() || !FRunFilter[hash >> 14])
      return {};
    return LookUpSlot(aText, keyLength, hash, aRunLength > 0);
  }
  // The first entry whose text is aText, or -1: LookUp with aText's own leading run.
  std::ptrdiff_t ExactEntry(std::u16string_view aText) const;

  std::size_t Count() const { return FItems.size(); }
  const TOsLSpecialWord& Items(std::size_t aIndex) const { return FItems[aIndex]; }

  void Add(TOsLSpecialWord aWord) {
    FItems.push_back(std::move(aWord));
    ClearIndex();
  }
  void Clear() {
    FItems.clear();
    ClearIndex();
  }
  void Sort();

 private:
  // The index: one slot per leading run (a run of 0 stands for the first code unit of the
  // entries that begin with no letter or digit), in a flat table probed linearly. The
  // entries with one leading run stand together in sort order.
  struct TRunSlot {
    std::uint32_t Hash = 0;
    std::uint32_t Length = 0;  // of the run; 0 while the slot is free
    std::uint32_t First = 0;   // the entries with this leading run: [First, End)
    std::uint32_t End = 0;
    // Whole: the last of the entries equal to the run, and the first later entry at which
    // the backward search from a text stops before reaching it (kNone when none does).
    std::uint32_t WholeLast = kNone;
    std::uint32_t StopAfterWhole = kNone;
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static std::uint32_t HashText(std::u16string_view aText) {
    std::uint32_t hash = 2166136261u;
    for (const char16_t c : aText)
      hash = (hash ^ c) * 16777619u;
    return hash ^ (hash >> 15);
  }
  TLookUp LookUpSlot(std::u16string_view aText, std::size_t aKeyLength, std::uint32_t aHash,
                     bool aHasRun) const;
  static std::size_t KeyLength(std::u16string_view aText, std::size_t aRunLength) {
    return aRunLength > 0 ? aRunLength : (aText.empty() ? 0 : 1);
  }
  // The slot of aKey (whose hash is aHash), or nullptr.
  const TRunSlot* FindSlot(std::u16string_view aKey, std::uint32_t aHash) const;
  void ClearIndex();
  void BuildIndex();

  std::vector<TOsLSpecialWord> FItems;
  // Empty while the entries are not sorted (or there are none).
  std::vector<TRunSlot> FRuns;
  // One bit per value of a run hash's high half: most runs of a text are no entry's, and
  // this answers for them from the cache.
  static constexpr std::size_t kFilterBits = 1 << 18;
  std::bitset<kFilterBits> FRunFilter;
  // Per entry: the last entry of the longest shorter text with the same leading run that
  // begins it, or kNone.
  std::vector<std::uint32_t> FPrefixOf;
};

}  // namespace qv
