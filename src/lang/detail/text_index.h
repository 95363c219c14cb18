// Bit sets over one text that answer the scanner's run and search questions in constant
// time, and the scanner that reads through them. Built once per text, only when a long
// range has to be classified or split.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lang/detail/scanner.h"

namespace qv::lang::detail {

// One property per position; finds the next set or clear position by skipping whole
// 64-bit words.
class BitIndex {
 public:
  void Resize(std::size_t n);
  void Set(std::size_t i) { FBits[i >> 6] |= std::uint64_t{1} << (i & 63); }
  void Finish();  // after the last Set

  // First position in [p, limit) with the bit set (clear), or limit.
  std::size_t NextSet(std::size_t p, std::size_t limit) const;
  std::size_t NextClear(std::size_t p, std::size_t limit) const;

 private:
  std::vector<std::uint64_t> FBits;
  std::vector<std::uint32_t> FNextNonZero;  // per word: first word from it that has a set bit
  std::vector<std::uint32_t> FNextNonFull;  // per word: first word from it with a clear bit
};

class TextIndex {
 public:
  // The category bits the scanners run and search over.
  static constexpr CharBit kIndexedBits =
      char_bit::Digit | char_bit::Hex | char_bit::Upper | char_bit::Lower |
      char_bit::LetterOrDigit | char_bit::FlagPunctuation | char_bit::Separator | char_bit::Symbol |
      char_bit::FlagOther | char_bit::Break | char_bit::DigitOrMiddleDot | char_bit::Scheme |
      char_bit::HexColon | char_bit::DotOrDigit | char_bit::At | char_bit::AtOrDot | char_bit::Zero;
  static constexpr CharBit kEscapedBits =
      char_bit::Host | char_bit::HostColon | char_bit::Path | char_bit::PathSlash | char_bit::Query;

  explicit TextIndex(std::u16string_view text) { Build(text); }
  // Indexes another text in the same storage.
  void Build(std::u16string_view text);

  std::u16string_view Text() const { return FText; }
  // Positions whose character has the category bit (one of kIndexedBits).
  const BitIndex& Property(CharBit bit) const { return FProps[BitNumber(bit)]; }
  // Positions inside an escaped run of the address set bit (one of kEscapedBits).
  const BitIndex& Escaped(CharBit bit) const { return FEscaped[BitNumber(bit)]; }
  // "." not followed by a digit.
  const BitIndex& DotWithoutDigit() const { return FDotWithoutDigit; }
  // "/" followed by "/".
  const BitIndex& DoubleSlash() const { return FDoubleSlash; }
  // For the group separator sep (0 = ",", 1 = ".") and residue r: bit k is set unless
  // position 4k + r holds sep, exactly three digits and no fourth.
  const BitIndex& GroupBreak(int sep, std::size_t residue) const {
    return FGroupBreak[sep][residue];
  }

 private:
  std::u16string_view FText;
  static std::size_t BitNumber(CharBit bit) {
    return static_cast<std::size_t>(std::countr_zero(bit));
  }

  // Only the bits the scanner asks about are indexed; the other slots stay empty.
  std::array<BitIndex, char_bit::kCount> FProps;
  std::array<BitIndex, char_bit::kCount> FEscaped;
  BitIndex FDotWithoutDigit;
  BitIndex FDoubleSlash;
  std::array<std::array<BitIndex, 4>, 2> FGroupBreak;
};

class IndexedScanner : public LoTracker {
 public:
  explicit IndexedScanner(const TextIndex& index) : FIndex(index), FText(index.Text()) {}

  std::u16string_view Text() const { return FText; }

  char16_t At(std::size_t p) {
    Note(p);
    return FText[p];
  }
  std::size_t RunEnd(CharBit bit, std::size_t p, std::size_t limit) {
    const std::size_t q = FIndex.Property(bit).NextClear(p, limit);
    NoteRun(p, q, limit);
    return q;
  }
  std::size_t Find(CharBit bit, std::size_t p, std::size_t limit) {
    const std::size_t q = FIndex.Property(bit).NextSet(p, limit);
    if (q < limit)
      Note(q);
    return q;
  }
  std::size_t EscRunEnd(CharBit bits, std::size_t p, std::size_t limit);
  GroupChainResult GroupChain(char16_t sep, std::size_t q, std::size_t e);
  std::size_t VersionChain(std::size_t p, std::size_t e);
  PathResult PathAfterAuthority(std::size_t p, std::size_t e);

 private:
  std::size_t EscRun(CharBit bits, std::size_t p, std::size_t limit) const;

  const TextIndex& FIndex;
  std::u16string_view FText;
};

}  // namespace qv::lang::detail
