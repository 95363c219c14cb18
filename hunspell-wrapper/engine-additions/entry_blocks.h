// Word entries and their flag vectors carved from 64 KB blocks instead of one heap
// allocation each: a dictionary has ~100,000 of them, and under Wine every allocation is a
// HeapAlloc. They live as long as the hash table and go with it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace qv::engine {

class TEntryBlocks {
 public:
  // Null when memory runs out, as malloc would; never null for a size of 0 either.
  void* Allocate(std::size_t aSize, std::size_t aAlign) {
    // One byte at least, so that every pointer given out lies inside its block.
    aSize = std::max<std::size_t>(aSize, 1);
    if (aSize > kBlockSize / 4) {
      // A rare huge entry gets a block of its own and leaves the current one in use.
      FLast = nullptr;
      return NewBlock(aSize);
    }
    std::size_t start = (FUsed + aAlign - 1) / aAlign * aAlign;
    if (FCurrent == nullptr || start + aSize > kBlockSize) {
      FCurrent = static_cast<std::byte*>(NewBlock(kBlockSize));
      if (FCurrent == nullptr)
        return nullptr;
      start = 0;
    }
    FLastStart = FUsed;
    FUsed = start + aSize;
    FLast = FCurrent + start;
    return FLast;
  }

  // Takes back the latest entry (one found to be a duplicate); any other stays until the end.
  void Release(void* aEntry) {
    if (aEntry != nullptr && aEntry == FLast) {
      FUsed = FLastStart;
      FLast = nullptr;
    }
  }

  // Takes a whole piece of memory (a loaded dictionary image) as one more block, so that its
  // flag vectors count as owned; later allocations still go to blocks of their own.
  void Adopt(std::unique_ptr<std::byte[]> aBytes, std::size_t aSize) {
    FBlocks.push_back({std::move(aBytes), aSize});
  }

  // Where an entry lies in allocation order (block, then offset), or false for memory
  // that did not come from here. Blocks only grow, so this is the order of allocation.
  bool Position(const void* aPointer, std::size_t& aBlock, std::size_t& aOffset) const {
    const auto* at = static_cast<const std::byte*>(aPointer);
    const std::less<const std::byte*> before;
    for (std::size_t i = 0; i < FBlocks.size(); ++i) {
      const std::byte* begin = FBlocks[i].Bytes.get();
      if (!before(at, begin) && before(at, begin + FBlocks[i].Size)) {
        aBlock = i;
        aOffset = static_cast<std::size_t>(at - begin);
        return true;
      }
    }
    return false;
  }

  // Whether the memory came from here (else it came from malloc and goes back with free).
  bool Owns(const void* aPointer) const {
    const auto* at = static_cast<const std::byte*>(aPointer);
    const std::less<const std::byte*> before;
    return std::any_of(FBlocks.begin(), FBlocks.end(), [&](const TBlock& aBlock) {
      const std::byte* begin = aBlock.Bytes.get();
      return !before(at, begin) && before(at, begin + aBlock.Size);
    });
  }

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  struct TBlock {
    std::unique_ptr<std::byte[]> Bytes;
    std::size_t Size = 0;
  };

  void* NewBlock(std::size_t aSize) {
    try {
      FBlocks.push_back({std::make_unique_for_overwrite<std::byte[]>(aSize), aSize});
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    return FBlocks.back().Bytes.get();
  }

  std::vector<TBlock> FBlocks;
  std::byte* FCurrent = nullptr;
  std::size_t FUsed = 0;
  std::size_t FLastStart = 0;
  void* FLast = nullptr;
};

}  // namespace qv::engine
