// Comparisons of a target text with its source text that the exclusion options use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// What a TWholeWordFinder builds for a long text, kept by its owner from one text to the
// next so that indexing a text allocates only while the storage grows: the letter runs,
// sorted by their hash and then by place, and the answers given for the text so far.
class TWholeWordIndex {
 public:
  TWholeWordIndex() = default;
  TWholeWordIndex(const TWholeWordIndex&) = delete;
  TWholeWordIndex& operator=(const TWholeWordIndex&) = delete;
  // Gives back the storage of a huge text.
  void ReleaseIfLarge();

 private:
  friend class TWholeWordFinder;
  struct TRun {
    std::size_t Hash;
    std::size_t Start;
    std::size_t Length;
  };
  struct TAnswer {
    std::size_t Hash = 0;
    std::size_t Offset = 0;  // the word, in FAnswerWords
    std::size_t Length = 0;
    std::uint32_t Text = 0;  // the text it belongs to: only FText's are live
    TWholeWordMatch Match;
  };
  // Starts the storage of another text.
  void Reset();
  const TWholeWordMatch* FindAnswer(std::u16string_view aWord, std::size_t aHash) const;
  void RememberAnswer(std::u16string_view aWord, std::size_t aHash, TWholeWordMatch aMatch);

  std::vector<TRun> FRuns;
  std::vector<TAnswer> FAnswers;  // open addressing, a power of two in size, at most half full
  std::size_t FAnswerCount = 0;
  std::u16string FAnswerWords;
  std::uint32_t FText = 0;
};

// FindWholeWord over one text, many times: the text's letter runs are indexed once, so
// each search costs about the length of the word instead of the length of the text.
class TWholeWordFinder {
 public:
  explicit TWholeWordFinder(std::u16string_view aText) : FText(aText), FIndex(&FOwnIndex) {}
  // With aIndex's storage, which must outlive the finder and serve one finder at a time.
  TWholeWordFinder(std::u16string_view aText, TWholeWordIndex& aIndex)
      : FText(aText), FIndex(&aIndex) {}
  TWholeWordFinder(const TWholeWordFinder&) = delete;
  TWholeWordFinder& operator=(const TWholeWordFinder&) = delete;
  TWholeWordMatch Find(std::u16string_view aWord);

 private:
  void BuildIndex();

  std::u16string_view FText;
  bool FCut = false;  // FText ends at the text's first NUL
  bool FIndexed = false;
  TWholeWordIndex FOwnIndex;
  TWholeWordIndex* FIndex;
};

}  // namespace qv
