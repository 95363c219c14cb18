// Comparisons of a target text with its source text that the exclusion options use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/whole_word.h"
#include "lang/char_class.h"

namespace qv {

// True when the texts, trimmed of every character up to U+0020 at both ends, are equal,
// or have the same length and differ only where neither character is a letter or a
// decimal digit (spaces, punctuation, symbols, quotes of equal count).
bool TargetMatchesSource(std::u16string_view aSource, std::u16string_view aTarget);

// The word characters of the source match: letters alone, so a digit beside a word does not
// join it ("A4" holds the word "A"). The instance view marks its hits by the same rule.
inline constexpr whole_word::TWordCharTest kSourceWordChar = lang::IsLetter;

struct TWholeWordMatch {
  bool Found = false;
  std::int32_t Position = 0;  // 1-based index of the first character; 0 when not found
};

// The first occurrence of aWord in aText (which ends at its first NUL) that no letter
// touches on either side; the comparison is exact.
TWholeWordMatch FindWholeWord(std::u16string_view aWord, std::u16string_view aText);
// The same, looking only at occurrences that start at aFrom (0-based) or later; the
// character before aFrom still bounds a word there.
TWholeWordMatch FindWholeWord(std::u16string_view aWord, std::u16string_view aText,
                              std::size_t aFrom);

// FindWholeWord over one text, many times: the text's letter runs are indexed once, so
// each search costs about the length of the word instead of the length of the text.
class TWholeWordFinder {
 public:
  explicit TWholeWordFinder(std::u16string_view aText);
  TWholeWordMatch Find(std::u16string_view aWord);

 private:
  void BuildIndex();

  std::u16string_view FText;
  bool FCut = false;  // FText ends at the text's first NUL
  bool FIndexed = false;
  // Each maximal run of letters, by its text, with its starting positions in order.
  std::unordered_map<std::u16string_view, std::vector<std::int32_t>> FRunStarts;
  std::unordered_map<std::u16string, TWholeWordMatch> FAnswers;
};

}  // namespace qv
