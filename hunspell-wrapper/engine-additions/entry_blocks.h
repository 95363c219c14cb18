// Word entries carved from 64 KB blocks instead of one heap allocation each: a dictionary
// has ~100,000 of them, and under Wine every allocation is a HeapAlloc. They live as long as
// the hash table and go with it.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace qv::engine {

class TEntryBlocks {
 public:
  // Null when memory runs out, as malloc would.
  void* Allocate(std::size_t aSize, std::size_t aAlign) {
    if (aSize > kBlockSize / 4) {
      // A rare huge entry gets a block of its own and leaves the current one in use.
      FLast = nullptr;
      return NewBlock(FLarge, aSize);
    }
    std::size_t start = (FUsed + aAlign - 1) / aAlign * aAlign;
    if (FCurrent == nullptr || start + aSize > kBlockSize) {
      FCurrent = static_cast<std::byte*>(NewBlock(FBlocks, kBlockSize));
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

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  using TBlocks = std::vector<std::unique_ptr<std::byte[]>>;

  static void* NewBlock(TBlocks& aBlocks, std::size_t aSize) {
    try {
      aBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(aSize));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    return aBlocks.back().get();
  }

  TBlocks FBlocks;
  TBlocks FLarge;
  std::byte* FCurrent = nullptr;
  std::size_t FUsed = 0;
  std::size_t FLastStart = 0;
  void* FLast = nullptr;
};

}  // namespace qv::engine
