// Bit sets over one text that answer the scanner's run and search questions in constant
// time, and the scanner that reads through them. Built once per text, only when a long
// range has to be classified or split.
#pragma once

#include <array>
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
  explicit TextIndex(std::u16string_view text);

  std::u16string_view Text() const { return FText; }
  const BitIndex& Property(Prop prop) const { return FProps[prop]; }
  const BitIndex& Escaped(EscProp prop) const { return FEscaped[prop]; }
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
  std::array<BitIndex, kPropCount> FProps;
  std::array<BitIndex, kEscCount> FEscaped;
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
  std::size_t RunEnd(Prop prop, std::size_t p, std::size_t limit) {
    const std::size_t q = FIndex.Property(prop).NextClear(p, limit);
    NoteRun(p, q, limit);
    return q;
  }
  std::size_t Find(Prop prop, std::size_t p, std::size_t limit) {
    const std::size_t q = FIndex.Property(prop).NextSet(p, limit);
    if (q < limit)
      Note(q);
    return q;
  }
  std::size_t EscRunEnd(EscProp prop, std::size_t p, std::size_t limit);
  GroupChainResult GroupChain(char16_t sep, std::size_t q, std::size_t e);
  std::size_t VersionChain(std::size_t p, std::size_t e);
  PathResult PathAfterAuthority(std::size_t p, std::size_t e);

 private:
  std::size_t EscRun(EscProp prop, std::size_t p, std::size_t limit) const;

  const TextIndex& FIndex;
  std::u16string_view FText;
};

}  // namespace qv::lang::detail
