// The special words and addendum words handed to the tokenizer, sorted by text.
#pragma once

#include <cstddef>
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

  // An entry whose text begins the text at aText, which ends at its first NUL (or at the
  // end of the view). Among entries sharing a first word it finds the longest that begins
  // the text; it does not look at what follows the match.
  bool Find(std::u16string_view aText, std::size_t& aPos) const;

  // Whether an entry has exactly aText; aPos receives the index of the first such entry,
  // or the index where aText would be inserted.
  bool FindExact(std::u16string_view aText, std::size_t& aPos) const;

  std::size_t Count() const { return FItems.size(); }
  const TOsLSpecialWord& Items(std::size_t aIndex) const { return FItems[aIndex]; }

  void Add(TOsLSpecialWord aWord) { FItems.push_back(std::move(aWord)); }
  void Clear() { FItems.clear(); }
  void Sort();

 private:
  std::vector<TOsLSpecialWord> FItems;
};

}  // namespace qv
