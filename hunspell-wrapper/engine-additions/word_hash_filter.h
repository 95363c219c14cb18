// A bit per word-hash value, set for every word the hash table holds: a lookup whose bit is
// clear is a sure miss and skips the chain walk. Most lookups miss (the compound check tries
// every beginning of every unknown word).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qv::engine {

class TWordHashFilter {
 public:
  TWordHashFilter() = default;
  // The bits may be its own: a copy would point at the original's.
  TWordHashFilter(const TWordHashFilter&) = delete;
  TWordHashFilter& operator=(const TWordHashFilter&) = delete;

  // About 16 bits per table slot keeps false hits rare for a few hundred KB.
  void Size(std::size_t aTableSlots) {
    const unsigned bits = BitsFor(aTableSlots);
    FOwned.assign(WordsOf(bits), 0);
    FShift = 64 - bits;
    FWords = FOwned.data();
    FCount = FOwned.size();
  }

  void Add(std::uint64_t aHash) {
    if (FCount == 0)
      return;
    const std::size_t bit = Bit(aHash);
    FWords[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }

  // The bits as a dictionary image stores them.
  std::span<const std::uint64_t> Words() const { return {FWords, FCount}; }

  // Takes a dictionary image's bits where they lie, for a table of aTableSlots slots (the
  // count Size() would give, else false); they must outlive the filter's use.
  bool Use(std::uint64_t* aWords, std::size_t aCount, std::size_t aTableSlots) {
    const unsigned bits = BitsFor(aTableSlots);
    if (aCount != WordsOf(bits))
      return false;
    FOwned.clear();
    FWords = aWords;
    FCount = aCount;
    FShift = 64 - bits;
    return true;
  }

  // True unless the word is certainly absent; an unsized filter knows nothing.
  bool MayHold(std::uint64_t aHash) const {
    if (FCount == 0)
      return true;
    const std::size_t bit = Bit(aHash);
    return (FWords[bit / 64] >> (bit % 64)) & 1;
  }

 private:
  static unsigned BitsFor(std::size_t aTableSlots) {
    unsigned bits = 10;
    while (bits < 30 && (std::size_t{1} << bits) < aTableSlots * 16)
      ++bits;
    return bits;
  }
  static std::size_t WordsOf(unsigned aBits) { return (std::size_t{1} << aBits) / 64; }

  // The table's hash of short words is little more than their last bytes: spread it.
  std::size_t Bit(std::uint64_t aHash) const {
    return static_cast<std::size_t>((aHash * 0x9E3779B97F4A7C15ull) >> FShift);
  }

  std::vector<std::uint64_t> FOwned;
  std::uint64_t* FWords = nullptr;
  std::size_t FCount = 0;
  unsigned FShift = 64;
};

}  // namespace qv::engine
