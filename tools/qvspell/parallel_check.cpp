#include "tools/qvspell/parallel_check.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/qvspell/output.h"

namespace qv::tools {

namespace {

struct Block {
  // Reused from block to block, so that the lines' buffers are allocated once.
  std::vector<TranslationUnit> segments;
  std::size_t count = 0;
  std::unique_ptr<SegmentChecker> result;
  std::exception_ptr error;
  std::chrono::steady_clock::duration took{};
  bool done = false;  // guarded by the pool's mutex
};

class WorkerPool {
 public:
  WorkerPool(TQVSpellerOptions aOptions, const OutputSettings& aOutput)
      : FOptions(aOptions), FOutput(aOutput) {}
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Blocks still waiting are left alone; a block being checked is finished first.
  ~WorkerPool() {
    {
      const std::lock_guard lock(FMutex);
      FStopping = true;
    }
    FWork.notify_all();
    for (std::thread& thread : FThreads)
      thread.join();
  }

  void Start(TSpellerSpanish& aSpeller) {
    FThreads.emplace_back([this, &aSpeller] { Work(aSpeller); });
  }
  std::size_t Workers() const { return FThreads.size(); }

  void Hand(Block& aBlock) {
    {
      const std::lock_guard lock(FMutex);
      aBlock.done = false;
      FWaiting.push_back(&aBlock);
    }
    FWork.notify_one();
  }
  std::size_t WaitingBlocks() {
    const std::lock_guard lock(FMutex);
    return FWaiting.size();
  }
  bool IsDone(const Block& aBlock) {
    const std::lock_guard lock(FMutex);
    return aBlock.done;
  }
  void WaitFor(const Block& aBlock) {
    std::unique_lock lock(FMutex);
    FDone.wait(lock, [&] { return aBlock.done; });
  }

 private:
  void Work(TSpellerSpanish& aSpeller) {
    for (;;) {
      Block* block = nullptr;
      {
        std::unique_lock lock(FMutex);
        FWork.wait(lock, [&] { return FStopping || !FWaiting.empty(); });
        if (FStopping)
          return;
        block = FWaiting.front();
        FWaiting.pop_front();
      }
      const auto start = std::chrono::steady_clock::now();
      try {
        auto checker = std::make_unique<SegmentChecker>(aSpeller, FOptions, FOutput);
        std::size_t next = 0;
        checker->CheckUnits([block, &next]() -> const TranslationUnit* {
          return next < block->count ? &block->segments[next++] : nullptr;
        });
        block->result = std::move(checker);
      } catch (...) {
        block->error = std::current_exception();
      }
      block->took = std::chrono::steady_clock::now() - start;
      {
        const std::lock_guard lock(FMutex);
        block->done = true;
      }
      FDone.notify_all();
    }
  }

  const TQVSpellerOptions FOptions;
  const OutputSettings& FOutput;
  std::mutex FMutex;
  std::condition_variable FWork;
  std::condition_variable FDone;
  std::deque<Block*> FWaiting;
  bool FStopping = false;
  std::vector<std::thread> FThreads;
};

// Fills aBlock with up to aLimit segments; false when none was left.
bool ReadBlock(TranslationFiles& aSegments, std::size_t aLimit, Block& aBlock) {
  aBlock.count = 0;
  aBlock.result.reset();
  aBlock.error = nullptr;
  while (aBlock.count < aLimit) {
    if (aBlock.count == aBlock.segments.size())
      aBlock.segments.emplace_back();
    if (!aSegments.Next(aBlock.segments[aBlock.count]))
      break;
    ++aBlock.count;
  }
  return aBlock.count > 0;
}

}  // namespace

void CheckInParallel(TranslationFiles& aSegments, SegmentChecker& aChecked,
                     TQVSpellerOptions aOptions, const OutputSettings& aOutput,
                     const SpellerMaker& aMakeSpeller, ParallelCheckSettings aSettings) {
  // Declared before the pool, so that no worker outlives the blocks it reads.
  std::deque<std::unique_ptr<Block>> inFlight;
  std::vector<std::unique_ptr<Block>> spare;
  WorkerPool pool(aOptions, aOutput);
  pool.Start(aChecked.Speller());

  // Enough blocks read ahead to keep every worker busy, and no more: memory stays bounded
  // however large the file and however many workers were asked for.
  constexpr std::size_t kMostBlocksInFlight = 64;
  const std::size_t maxInFlight =
      std::min(2 * static_cast<std::size_t>(aSettings.workers) + 2, kMostBlocksInFlight);
  bool atEnd = false;
  bool spellersLeft = true;
  // What another engine costs and what it saves, as measured so far.
  std::chrono::steady_clock::duration engineTime{};
  std::chrono::steady_clock::duration blockTimes{};
  std::size_t blocksDone = 0;
  for (;;) {
    while (!atEnd && inFlight.size() < maxInFlight) {
      std::unique_ptr<Block> block;
      if (spare.empty()) {
        block = std::make_unique<Block>();
      } else {
        block = std::move(spare.back());
        spare.pop_back();
      }
      const bool read = ReadBlock(aSegments, aSettings.blockSegments, *block);
      atEnd = block->count < aSettings.blockSegments;
      if (!read) {
        spare.push_back(std::move(block));
        break;
      }
      pool.Hand(*block);
      inFlight.push_back(std::move(block));
    }

    while (!inFlight.empty() && pool.IsDone(*inFlight.front())) {
      std::unique_ptr<Block> block = std::move(inFlight.front());
      inFlight.pop_front();
      if (block->error)
        std::rethrow_exception(block->error);
      aChecked.Append(*block->result);
      blockTimes += block->took;
      ++blocksDone;
      if (aChecked.Out().size() >= kOutputChunk) {
        WriteOut(aChecked.Out());
        aChecked.Out().clear();
      }
      spare.push_back(std::move(block));
    }
    if (inFlight.empty()) {
      if (atEnd)
        return;
      continue;  // every block was done: read on
    }

    // Another engine costs a dictionary load on this thread: worth it only while the
    // blocks waiting would keep the workers there are busy for longer than that.
    if (spellersLeft && pool.Workers() < aSettings.workers && blocksDone > 0) {
      const std::size_t waiting = pool.WaitingBlocks();
      const auto waitingWork = blockTimes / blocksDone * static_cast<std::int64_t>(waiting);
      if (waiting > 0 && waitingWork > engineTime * static_cast<std::int64_t>(pool.Workers())) {
        const auto loadStart = std::chrono::steady_clock::now();
        TSpellerSpanish* speller = aMakeSpeller();
        engineTime = std::chrono::steady_clock::now() - loadStart;
        if (speller != nullptr)
          pool.Start(*speller);
        else
          spellersLeft = false;
        continue;
      }
    }
    pool.WaitFor(*inFlight.front());
  }
}

}  // namespace qv::tools
