// Splitting a word at recognised tokens and break characters.
//
// The splitting rule is stated recursively: a word is classified; if it is splittable,
// five passes (recognised prefix, enclosing pair, break characters before a token, leading
// break character, first break character) each treat it in turn, and every cut hands the
// part after the cut to the same procedure, whose passes also walk over everything behind
// it. Those walks never change anything: a part that the procedure has finished is left
// with no pass that would cut it again (its last cut leaves no break character in it, a
// single character, or a piece that is no longer splittable). So every part is split on
// its own, and the parts can be processed from an explicit work list in any order; taking
// the last part cut first yields the pieces in text order. The depth of the work list is
// heap memory, not stack.
//
// The third pass asks, position by position along a run of break characters, whether a
// token is recognised from there to the word's end. Parts cut from one word share that end
// and ask the same questions, so every answer is kept with the lowest end for which it
// still holds, and a search tree over the positions skips every answer that is known to be
// "no". The cost of splitting a word of n characters is then O(n log n).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lang/detail/word_classifier.h"
#include "lang/word.h"

namespace qv::lang::detail {

struct Piece {
  std::size_t pos;
  std::size_t len;
  TOsLWord::TWordClass cls;
  std::uint16_t flags;
};

class WordSplitter {
 public:
  explicit WordSplitter(WordClassifier& aClassifier) : FClassifier(aClassifier) {}

  // Classifies [s, e) as a new wcWord and appends it, split, to aOut in text order.
  void Split(std::size_t s, std::size_t e, std::vector<Piece>& aOut);
  // The same, for a word whose classification as a wcWord the caller already has.
  void Split(std::size_t s, std::size_t e, const WordClassifier::Classified& aWhole,
             std::vector<Piece>& aOut);

 private:
  struct Range {
    std::size_t s;
    std::size_t e;
  };

  // The third pass: the first position after s, within the leading run of break characters
  // and before e - 1 at most, from which Recognise finds a token up to e; or 0.
  std::size_t RecognisedAfterBreaks(std::size_t s, std::size_t e);

  // Answers of Recognise at positions of the word being split.
  void PrepareAnswers();
  std::size_t FirstToCheck(std::size_t from, std::size_t to, std::size_t e) const;
  void Store(std::size_t i, std::size_t lo, bool hit);

  WordClassifier& FClassifier;
  std::vector<Range> FWork;
  std::size_t FBase = 0;
  std::size_t FLength = 0;
  bool FAnswersReady = false;
  std::vector<std::uint32_t> FLo;
  std::vector<std::uint8_t> FState;  // 0 unknown, 1 no token, 2 token
  std::size_t FLeaves = 0;
  std::vector<std::uint32_t> FTree;  // max over the keys below; a key is FLo for "no", else max
};

}  // namespace qv::lang::detail
