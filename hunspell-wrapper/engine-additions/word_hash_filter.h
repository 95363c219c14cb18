// A bit per word-hash value, set for every word the hash table holds: a lookup whose bit is
// clear is a sure miss and skips the chain walk. Most lookups miss (the compound check tries
// every beginning of every unknown word).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::engine {

class TWordHashFilter {
 public:
  // About 16 bits per table slot keeps false hits rare for a few hundred KB.
  void Size(std::size_t aTableSlots) {
    unsigned bits = 10;
    while (bits < 30 && (std::size_t{1} << bits) < aTableSlots * 16)
      ++bits;
    FShift = 64 - bits;
    FWords.assign((std::size_t{1} << bits) / 64, 0);
  }

  void Add(std::uint64_t aHash) {
    if (FWords.empty())
      return;
    const std::size_t bit = Bit(aHash);
    FWords[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }

  // The bits as a dictionary image stores them; Assign takes them back after Size(), and
  // only in the count Size() gave.
  const std::vector<std::uint64_t>& Words() const { return FWords; }
  bool Assign(const std::uint64_t* aWords, std::size_t aCount) {
    if (aCount != FWords.size())
      return false;
    std::copy(aWords, aWords + aCount, FWords.begin());
    return true;
  }

  // True unless the word is certainly absent; an unsized filter knows nothing.
  bool MayHold(std::uint64_t aHash) const {
    if (FWords.empty())
      return true;
    const std::size_t bit = Bit(aHash);
    return (FWords[bit / 64] >> (bit % 64)) & 1;
  }

 private:
  // The table's hash of short words is little more than their last bytes: spread it.
  std::size_t Bit(std::uint64_t aHash) const {
    return static_cast<std::size_t>((aHash * 0x9E3779B97F4A7C15ull) >> FShift);
  }

  std::vector<std::uint64_t> FWords;
  unsigned FShift = 64;
};

}  // namespace qv::engine
