// The distinct words qvspell check reported, kept compactly: a check of one huge target of
// random words reports millions of them, and a node-based set costs several times the words'
// own size. The words sit side by side in large blocks; the table holds a word's place and
// a part of its hash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::tools {

class TDistinctWords {
 public:
  // Adds aWord unless it is there already; true when it was new.
  bool Insert(std::u16string_view aWord);
  std::size_t Size() const { return FCount; }
  // Takes over aOther's words; aOther is left empty.
  void Merge(TDistinctWords& aOther);
  void Clear();

 private:
  // A word's place: its block in the high bits, its offset there in the low ones.
  static constexpr unsigned kOffsetInBlockBits = 24;
  static constexpr std::size_t kBlockUnits = std::size_t{1} << 20;
  static constexpr unsigned kPlaceBits = 40;
  static constexpr std::uint64_t kPlaceMask = (std::uint64_t{1} << kPlaceBits) - 1;
  static std::uint64_t TagOf(std::size_t aHash);
  // The word at aPlace, whose length stands in the two units before it.
  std::u16string_view WordAt(std::uint64_t aPlace) const;
  // The slot holding aWord, or the free slot where it would go.
  std::size_t Probe(std::u16string_view aWord, std::size_t aHash) const;
  void Grow();
  // Stores aWord behind its length; its place.
  std::uint64_t Store(std::u16string_view aWord);

  // 0 when free; else the tag in the high bits and the word's place + 1 in the low ones.
  std::vector<std::uint64_t> FSlots;  // a power of two in size, at most half full
  // The words, each behind two units holding its length, in blocks that are never
  // reallocated: a word longer than a block has one of its own.
  std::vector<std::u16string> FBlocks;
  std::size_t FCount = 0;
};

}  // namespace qv::tools
