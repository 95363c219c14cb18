// The tokenizer's result: the word array of one segment text, with its options. The rules
// that make the words are the lexer's (lang/lexer.h).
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

namespace lang {
class TLexer;
}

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
  void SetLongRangeThreshold(std::size_t aLength);

 private:
  TOptions FOptions;
  TOsLWordArray FWords;
  // Made after FWords, which it writes into.
  std::unique_ptr<lang::TLexer> FLexer;
};

}  // namespace qv
