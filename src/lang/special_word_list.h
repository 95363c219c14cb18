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
};

}  // namespace qv
