// Whole-word search: the occurrences of a word in a text that no word character touches on
// either side. What counts as a word character is the caller's rule, a parameter named where
// it is used (see the rules of source_match.h and the review's additions and samples); the
// comparison of the characters themselves is exact, so a search that ignores case passes
// lower-cased texts.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv::whole_word {

using TWordCharTest = bool (*)(char16_t);

// aText up to its first NUL, the end of a text handed over by the host.
inline std::u16string_view UpToNul(std::u16string_view aText) {
  return aText.substr(0, aText.find(u'\0'));
}

// The aLength units at aPos of aText are touched by no word character on either side.
template <TWordCharTest IsWordChar>
bool IsBoundedAt(std::u16string_view aText, std::size_t aPos, std::size_t aLength) {
  const std::size_t end = aPos + aLength;
  return (aPos == 0 || !IsWordChar(aText[aPos - 1])) &&
         (end >= aText.size() || !IsWordChar(aText[end]));
}

// The whole-word hits of aWord in aText, in order (0-based starts), from aFrom on; each
// search starts one unit after the previous occurrence's start, so an occurrence that
// overlaps a refused one is still seen. The unit before aFrom still bounds a word there.
// The text is taken as given: walking every hit costs one pass over it.
template <TWordCharTest IsWordChar>
class THits {
 public:
  THits(std::u16string_view aWord, std::u16string_view aText, std::size_t aFrom = 0)
      : FWord(aWord), FText(aText) {
    Seek(aFrom);
  }
  bool Found() const { return FStart != std::u16string_view::npos; }
  std::size_t Start() const { return FStart; }
  void Next() { Seek(FStart + 1); }

 private:
  void Seek(std::size_t aFrom) {
    FStart = FWord.empty() ? std::u16string_view::npos : FText.find(FWord, aFrom);
    while (FStart != std::u16string_view::npos &&
           !IsBoundedAt<IsWordChar>(FText, FStart, FWord.size())) {
      FStart = FText.find(FWord, FStart + 1);
    }
  }

  std::u16string_view FWord;
  std::u16string_view FText;
  std::size_t FStart = std::u16string_view::npos;
};

// The first whole-word hit of aWord in aText from aFrom on, or npos; none for an empty word.
template <TWordCharTest IsWordChar>
std::size_t FindFirst(std::u16string_view aWord, std::u16string_view aText, std::size_t aFrom = 0) {
  const THits<IsWordChar> hit(aWord, aText, aFrom);
  return hit.Start();
}

}  // namespace qv::whole_word
