// The special words and addendum words handed to the tokenizer, sorted by text.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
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

  // An entry whose text begins the text at aText, which ends at its first NUL (or at the
  // end of the view). Among entries sharing a first word it finds the longest that begins
  // the text; it does not look at what follows the match.
  bool Find(std::u16string_view aText, std::size_t& aPos) const;

  // Whether an entry has exactly aText; aPos receives the index of the first such entry,
  // or the index where aText would be inserted.
  bool FindExact(std::u16string_view aText, std::size_t& aPos) const;

  // False only when no entry begins aText (which ends at its first NUL): a quick test
  // before Find or FindExact, for the many words that start as no entry does.
  bool MayBeginWithEntry(std::u16string_view aText) const;

  // FindExact's answer and first index when found, through a hashed look-up: for the
  // many words that are no entry.
  bool FindExactIndex(std::u16string_view aText, std::size_t& aIndex) const;

  // False only when no entry's leading run of letters and digits is aRun. An entry that
  // begins a text and ends where that text's leading run ends, or at a character other
  // than a letter or digit, has the text's leading run as its own.
  bool MayHaveLeadingRun(std::u16string_view aRun) const;

  // The hash the look-ups below take, built one code unit at a time so that a scanner can
  // work it out while it reads a word: HashFinish(HashStep(...HashStep(kHashStart, c0)...)).
  static constexpr std::uint32_t kHashStart = 2166136261u;
  static constexpr std::uint32_t HashStep(std::uint32_t aHash, char16_t aUnit) {
    return (aHash ^ aUnit) * 16777619u;
  }
  static constexpr std::uint32_t HashFinish(std::uint32_t aHash) { return aHash ^ (aHash >> 15); }

  // For a text that starts with aRun, a run of letters and digits (whose finished hash is
  // aHash), followed by aNext and aAfterNext (0 past the end of the text), aNext being no
  // letter or digit: false only when no entry can begin that text and end where no letter or
  // digit follows, as no entry's leading run is aRun, or none of those is aRun itself or
  // goes on with what follows it in the text.
  bool MayBeginRunWith(std::u16string_view aRun, std::uint32_t aHash, char16_t aNext,
                       char16_t aAfterNext) const {
    // Most runs are no entry's: the filter answers for them without a call.
    if (!FBlocks.empty() && !FLeadingRunFilter[FilterBit(aHash)])
      return false;
    return SketchMayBeginRunWith(aRun, aHash, aNext, aAfterNext);
  }
  // Whether an entry's text is aRun, a run of letters and digits whose finished hash is aHash.
  bool IsEntryRun(std::u16string_view aRun, std::uint32_t aHash) const;

  std::size_t Count() const { return FItems.size(); }
  const TOsLSpecialWord& Items(std::size_t aIndex) const { return FItems[aIndex]; }

  void Add(TOsLSpecialWord aWord) {
    FItems.push_back(std::move(aWord));
    FBlocks.clear();
  }
  void Clear() {
    FItems.clear();
    FBlocks.clear();
  }
  void Sort();

 private:
  // The sorted entries that share their first two code units (a one-unit entry counts its
  // second as 0) form one block: the tokenizer looks up every word, and most share their
  // start with no entry, or with a few only.
  struct TBlock {
    std::uint32_t Key;
    std::size_t Start;
  };
  static std::uint32_t BlockKey(std::u16string_view aText) {
    return (static_cast<std::uint32_t>(aText[0]) << 16) | (aText.size() > 1 ? aText[1] : 0u);
  }
  // Keys of one or two ASCII code units have a slot in a flat table; others are hashed.
  static constexpr std::size_t kAsciiSlots = 128 * 128;
  static std::size_t AsciiSlot(std::uint32_t aKey) {
    const std::uint32_t first = aKey >> 16;
    const std::uint32_t second = aKey & 0xFFFF;
    return first < 128 && second < 128 ? first * 128 + second : kAsciiSlots;
  }
  // The index of the block with that key, or -1; valid while FBlocks is not empty.
  std::ptrdiff_t BlockOfKey(std::uint32_t aKey) const;
  bool SketchMayBeginRunWith(std::u16string_view aRun, std::uint32_t aHash, char16_t aNext,
                             char16_t aAfterNext) const;
  // The first block whose key is not below aKey.
  std::vector<TBlock>::const_iterator BlockAtOrAfter(std::uint32_t aKey) const;
  void BuildBlocks();

  std::vector<TOsLSpecialWord> FItems;
  // Empty while the entries are not sorted (or there are none).
  std::vector<TBlock> FBlocks;
  std::vector<std::int32_t> FAsciiBlocks;                      // index in FBlocks, or -1
  std::unordered_map<std::uint32_t, std::size_t> FBlockOfKey;  // index in FBlocks
  // The length of the longest entry and the code units that begin one, while FBlocks is
  // not empty.
  std::size_t FMaxLength = 0;
  std::bitset<65536> FFirstUnits;
  // Every entry's text with its first index, and every entry's leading run of letters and
  // digits, while FBlocks is not empty: flat tables probed linearly, each slot an entry
  // index and the length of the text it stands for (0 when the slot is free), with the
  // text's hash so that most probes never touch a text.
  struct TTextSlot {
    std::uint32_t Hash = 0;
    std::uint32_t Index = 0;
    std::uint32_t Length = 0;
  };
  static std::uint32_t HashText(std::u16string_view aText);
  static constexpr std::size_t kFilterBits = 1 << 16;
  static std::size_t FilterBit(std::uint32_t aHash) { return aHash >> 16; }
  // The slot of a text equal to aText (its first Length units of entry Index), or a free one.
  std::size_t ProbeText(const std::vector<TTextSlot>& aTable, std::u16string_view aText,
                        std::uint32_t aHash) const;
  // Returns the slot of the text.
  std::size_t InsertText(std::vector<TTextSlot>& aTable, std::bitset<kFilterBits>& aFilter,
                         std::size_t aIndex, std::size_t aLength);
  std::vector<TTextSlot> FTexts;
  std::vector<TTextSlot> FLeadingRuns;
  // Per slot of FLeadingRuns, of the entries with that leading run: whether one is the run
  // itself; a bit for each code unit that follows the run and ends the entry; a bit for each
  // pair of code units that follows the run in a longer entry.
  struct TRunSketch {
    std::uint64_t Ends = 0;
    std::uint64_t Pairs = 0;
    bool Whole = false;
  };
  static std::uint64_t UnitBit(char16_t aUnit) { return std::uint64_t{1} << (aUnit & 63); }
  static std::uint64_t PairBit(char16_t aFirst, char16_t aSecond) {
    return std::uint64_t{1} << ((aFirst * 7u + aSecond) & 63);
  }
  std::vector<TRunSketch> FRunSketches;
  // One bit per value of a hash's high half, set for every text in the table: small enough
  // to stay in the cache, so that most words that are no entry never reach the table.
  std::bitset<kFilterBits> FTextFilter;
  std::bitset<kFilterBits> FLeadingRunFilter;
};

}  // namespace qv
