// The pieces of short words already split. How a word splits depends on its text alone (the
// recognisers and the splitting rules read nothing outside the word), and the words that
// need splitting, a word with its punctuation mostly, recur throughout a project.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/detail/word_splitter.h"

namespace qv::lang::detail {

class SplitMemo {
 public:
  // Longer words are not remembered (and would be read through the text index).
  static constexpr std::size_t kMaxWordLength = 32;
  // Bounds on what is remembered; the memo starts afresh when one is reached.
  static constexpr std::size_t kMaxWords = 16384;
  static constexpr std::size_t kMaxPieces = 8 * kMaxWords;

  // Appends the pieces of aWord, at aBase, to aPieces; false when the word is not known.
  bool Find(std::u16string_view aWord, std::size_t aBase, std::vector<Piece>& aPieces) const;
  // Remembers the pieces of aWord, which starts at aBase.
  void Remember(std::u16string_view aWord, std::size_t aBase, const std::vector<Piece>& aPieces);
  void Clear();

 private:
  struct TStoredPiece {
    std::uint8_t Pos;  // from the word's start
    std::uint8_t Len;
    TOsLWord::TWordClass Cls;
    std::uint16_t Flags;
  };
  struct TSlot {
    std::uint32_t Hash = 0;
    std::uint32_t Text = 0;    // offset in FTexts
    std::uint32_t Pieces = 0;  // offset in FPieces
    std::uint8_t Length = 0;   // 0: free
    std::uint8_t PieceCount = 0;
  };
  static std::uint32_t HashOf(std::u16string_view aWord);
  std::size_t Probe(std::u16string_view aWord, std::uint32_t aHash) const;

  static constexpr std::size_t kFirstSlotCount = 1024;
  void Grow();

  std::vector<TSlot> FSlots;  // a power of two in size, at most half full
  std::u16string FTexts;
  std::vector<TStoredPiece> FPieces;
  std::size_t FCount = 0;
};

}  // namespace qv::lang::detail
