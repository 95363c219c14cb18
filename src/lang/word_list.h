// The tokenizer: the word array of one segment text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "lang/word.h"

namespace qv {

class TOsLSpecialWordList;

namespace lang::detail {
class WordClassifier;
class WordSplitter;
class SplitMemo;
struct Piece;
}  // namespace lang::detail

using TOsLWordArray = std::vector<TOsLWord>;

class TOsLWordList {
 public:
  enum TOption : std::uint8_t {
    // Blank RTF escape pairs, but only when the text shows one that is surely an escape.
    opCleanDetectedRTFEscapedChars = 0,
    // Blank every RTF escape pair; wins over the detected form.
    opCleanAllRTFEscapedChars = 1,
    // A word, an apostrophe and a word make one word; also enables UpperApostrophed.
    opNonBreakableApostrophes = 2,
  };

  // A set of TOption held in one byte (bit n = option n).
  class TOptions {
   public:
    constexpr TOptions() = default;
    constexpr TOptions(std::initializer_list<TOption> options) {
      for (TOption option : options)
        FBits = static_cast<std::uint8_t>(FBits | (1u << option));
    }
    static constexpr TOptions FromByte(std::uint8_t bits) {
      TOptions options;
      options.FBits = bits;
      return options;
    }
    constexpr bool Contains(TOption option) const { return (FBits >> option) & 1u; }
    constexpr std::uint8_t Byte() const { return FBits; }
    constexpr bool operator==(const TOptions&) const = default;

   private:
    std::uint8_t FBits = 0;
  };

  // Tokenizes aSegment at once unless it is empty. The special word list is neither owned
  // nor changed and must outlive the call.
  TOsLWordList(std::u16string_view aSegment, TOptions aOptions,
               const TOsLSpecialWordList* aSpecialWordList);
  virtual ~TOsLWordList();
  TOsLWordList(const TOsLWordList&) = delete;
  TOsLWordList& operator=(const TOsLWordList&) = delete;

  // Replaces the array by the words of aSegment. The cleaning follows aOptions; the
  // apostrophe behaviour follows the options given at creation.
  void FromSegment(std::u16string_view aSegment, TOptions aOptions,
                   const TOsLSpecialWordList* aSpecialWordList);

  // In text order, covering the segment text without gaps or overlaps.
  const TOsLWordArray& Words() const { return FWords; }
  TOptions Options() const { return FOptions; }

  // Classifies aWord, inserts it at aIndex (appends with -1) and splits it; returns the
  // index where it landed. The words from aIndex on are taken to be split already, as
  // every word is while the tokenizer builds the array.
  int AddWord(std::u16string_view aSegment, const TOsLWord& aWord, int aIndex);
  // An index outside the array does nothing.
  void DeleteWord(int aIndex);

  // The end of the markup tag at aPos (which holds "<"), or aPos when there is none.
  static std::size_t ParseTag(std::u16string_view aText, std::size_t aPos);

  // The passes over the finished array: final punctuation, punctuation and symbol words,
  // abbreviations, paragraph ends, apostrophes, special words.
  virtual void PostProcess(std::u16string_view aSegment,
                           const TOsLSpecialWordList* aSpecialWordList);

 protected:
  // Ranges longer than this are classified through an index of the text; tests lower it
  // to run that path on short texts.
  void SetLongRangeThreshold(std::size_t aLength) { FLongRange = aLength; }

 private:
  class Scan;

  lang::detail::WordClassifier& ClassifierFor(std::u16string_view aSegment);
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

  TOptions FOptions;
  TOsLWordArray FWords;
  std::size_t FLongRange;
  std::unique_ptr<lang::detail::WordClassifier> FClassifier;  // of the text being tokenized
  // AddWord's splitter over FClassifier and its output, kept so that their buffers serve
  // every word of the text.
  std::unique_ptr<lang::detail::WordSplitter> FSplitter;
  std::vector<lang::detail::Piece> FPieces;
  std::unique_ptr<lang::detail::SplitMemo> FSplitMemo;  // made on the first split
  // What the scan of the text being tokenized noted for the passes after it, so that the
  // passes with nothing to do are skipped. Only FromSegment's own PostProcess trusts them.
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
  std::vector<TOsLWord> FRunBuffer;
  std::vector<std::uint32_t> FDots;  // the short path's words on their way into FWords
};

}  // namespace qv
