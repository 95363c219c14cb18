// The lexer: the rules that cut a segment's text into the words of a TOsLWordList, and the
// state it keeps while it does. lexer.cpp scans the text into runs (white space, words,
// tags, special words; the short path takes the commonest runs whole) and splits each
// word (detail/word_classifier, detail/word_splitter, remembered in detail/split_memo);
// lexer_passes.cpp runs the passes over the finished array. A change to how a word is
// split starts here; the character categories it asks about are lang/char_class.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "lang/word.h"
#include "lang/word_list.h"

namespace qv {

class TOsLSpecialWordList;

namespace lang {

namespace detail {
class WordClassifier;
class WordSplitter;
class SplitMemo;
struct Piece;
}  // namespace detail

class TLexer {
 public:
  using TOptions = TOsLWordList::TOptions;

  // Writes into aWords, which must outlive the lexer. The apostrophe behaviour follows
  // aOptions.
  TLexer(TOsLWordArray& aWords, TOptions aOptions, std::size_t aLongRange);
  ~TLexer();
  TLexer(const TLexer&) = delete;
  TLexer& operator=(const TLexer&) = delete;

  // Replaces the array by the words of aSegment, cleaned as aOptions says, and runs
  // aPostProcess over it.
  template <class PostProcess>
  void Tokenize(std::u16string_view aSegment, TOptions aOptions,
                const TOsLSpecialWordList* aSpecialWordList, PostProcess aPostProcess) {
    if (!BeginText(aSegment, aOptions, aSpecialWordList))
      return;
    aPostProcess();
    EndText();
  }

  // TOsLWordList::AddWord and PostProcess.
  int AddWord(std::u16string_view aSegment, const TOsLWord& aWord, int aIndex);
  void PostProcess(std::u16string_view aSegment, const TOsLSpecialWordList* aSpecialWordList);

  void SetLongRangeThreshold(std::size_t aLength) { FLongRange = aLength; }

 private:
  class Scan;

  // Clears the array and scans aSegment into it; false when there was nothing to scan.
  bool BeginText(std::u16string_view aSegment, TOptions aOptions,
                 const TOsLSpecialWordList* aSpecialWordList);
  void EndText();

  detail::WordClassifier& ClassifierFor(std::u16string_view aSegment);
  void ForgetClassifierText();
  void Reclassify(TOsLWord& aWord, std::u16string_view aSegment);
  // Room for aCount more words; a large array grows by a quarter, not by doubling.
  void MakeRoom(std::size_t aCount) {
    if (FWords.size() + aCount > FWords.capacity())
      Grow(aCount);
  }
  void Grow(std::size_t aCount);
  // Appends a word of class aClass over [s, e), split when it is a word.
  void Append(std::u16string_view aSegment, TOsLWord::TWordClass aClass, std::size_t s,
              std::size_t e);

  void FinalPunctuation(std::u16string_view aSegment);
  void PunctuationAndSymbolWords(std::u16string_view aSegment);
  // These two work on FDots, the indices of the "." words, ascending; the abbreviations
  // mark the ones they join.
  void Abbreviations(std::u16string_view aSegment);
  void ParagraphEnds(std::u16string_view aSegment);
  void Apostrophes(std::u16string_view aSegment);
  void SpecialWords(std::u16string_view aSegment, const TOsLSpecialWordList& aSpecialWordList);

  TOsLWordArray& FWords;
  TOptions FOptions;
  std::size_t FLongRange;
  std::unique_ptr<detail::WordClassifier> FClassifier;  // of the text being tokenized
  // AddWord's splitter over FClassifier and its output, kept so that their buffers serve
  // every word of the text.
  std::unique_ptr<detail::WordSplitter> FSplitter;
  std::vector<detail::Piece> FPieces;
  std::unique_ptr<detail::SplitMemo> FSplitMemo;  // made on the first split
  // What the scan of the text being tokenized noted for the passes after it, so that the
  // passes with nothing to do are skipped. Only Tokenize's own passes trust them.
  struct TScanNotes {
    bool Valid = false;
    bool SpecialWords = false;   // ranges are noted for the special-word pass
    bool AnySplit = false;       // a word went through AddWord: its pieces may be anything
    bool AnyDot = false;         // the short path made a "." word
    bool AnyApostrophe = false;  // a word through AddWord holds an apostrophe
  };
  // The text ranges whose words of class wcWord may be special words; every other such word
  // is one the scan knows to be none.
  struct TTextRange {
    std::int32_t Pos;
    std::int32_t End;
  };
  void NoteLookUp(std::int32_t aPos, std::int32_t aEnd) {
    if (FNotes.SpecialWords)
      FLookUpRanges.push_back({aPos, aEnd});
  }
  TScanNotes FNotes;
  std::vector<TTextRange> FLookUpRanges;
  std::vector<TOsLWord> FRunBuffer;  // the short path's words on their way into FWords
  std::vector<std::uint32_t> FDots;
  std::vector<std::uint32_t> FChainLinks;  // the joining passes' links (lexer_passes.cpp)
};

}  // namespace lang
}  // namespace qv
