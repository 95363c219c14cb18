// Classification of the words of one segment text, as the tokenizer needs it: short ranges
// are read character by character, long ones through a text index built on first need, so
// that classifying or recognising any range costs the same whatever its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "lang/detail/text_index.h"
#include "lang/word.h"

namespace qv::lang::detail {

// Ranges longer than this are read through the index.
inline constexpr std::size_t kDefaultLongRange = 64;

class WordClassifier {
 public:
  WordClassifier(std::u16string_view aText, bool aApostrophes,
                 std::size_t aLongRange = kDefaultLongRange);

  struct Classified {
    TOsLWord::TWordClass cls;
    std::uint16_t flags;
    std::size_t recognisedEnd;  // for a wcWord: where Recognise stopped on the whole range
  };
  // ClassifyRange of [s, e) for a word of class aClass.
  Classified Classify(std::size_t s, std::size_t e, TOsLWord::TWordClass aClass);

  struct Probe {
    std::size_t end;  // Recognise's end on [b, e); b when nothing is recognised
    std::size_t lo;   // the answer holds for every end e' with lo < e' <= e
  };
  Probe RecogniseAt(std::size_t b, std::size_t e);

  // First break character in [s, e), or e; first position in [s, e) that is not one.
  std::size_t FirstBreak(std::size_t s, std::size_t e);
  std::size_t FirstNonBreak(std::size_t s, std::size_t e);

  std::u16string_view Text() const { return FText; }

  // Serves another text from now on (the index of the last one is dropped), so that one
  // classifier serves every segment of a run.
  void Reset(std::u16string_view aText, bool aApostrophes, std::size_t aLongRange);

 private:
  bool IsLong(std::size_t s, std::size_t e) const { return e - s > FLongRange; }
  const TextIndex& Index();

  std::u16string_view FText;
  bool FApostrophes;
  std::size_t FLongRange;
  // Kept from text to text (its storage reused) unless a huge text made it large.
  std::unique_ptr<TextIndex> FIndex;
  bool FIndexBuilt = false;
};

}  // namespace qv::lang::detail
