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

#include "tools/common/segment_unit_reader.h"
#include "tools/qvspell/output.h"

namespace qv::tools {

namespace {

struct Block {
  // Reused from block to block, so that the lines' buffers are allocated once.
  std::vector<TranslationUnit> segments;
  std::size_t count = 0;
  // A segment file's lines, parsed by the worker, in place of segments.
  bool isLines = false;
  SegmentLines lines;
  std::unique_ptr<SegmentChecker> result;
  std::exception_ptr error;
  // How long its check took, with how many workers were taking blocks when it began.
  std::chrono::steady_clock::duration took{};
  std::size_t workers = 0;
  bool done = false;  // guarded by the pool's mutex
};

class WorkerPool {
 public:
  WorkerPool(TQVSpellerOptions aOptions, const OutputSettings& aOutput, const ReadOptions& aRead)
      : FOptions(aOptions), FOutput(aOutput), FRead(aRead) {}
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
    const std::size_t index = FThreads.size();
    {
      const std::lock_guard lock(FMutex);
      ++FStarted;
      FActive = FStarted;
    }
    FThreads.emplace_back([this, &aSpeller, index] { Work(aSpeller, index); });
  }
  std::size_t Workers() const { return FThreads.size(); }
  // Only the first aActive workers take blocks from here on; the others wait, idle.
  void Limit(std::size_t aActive) {
    const std::lock_guard lock(FMutex);
    FActive = aActive;
  }

  void Hand(Block& aBlock) {
    bool anyIdle = false;
    {
      const std::lock_guard lock(FMutex);
      aBlock.done = false;
      FWaiting.push_back(&aBlock);
      anyIdle = FActive < FStarted;
    }
    // One woken might be a worker left idle, which would wait on and leave the block.
    if (anyIdle)
      FWork.notify_all();
    else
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
  void Work(TSpellerSpanish& aSpeller, std::size_t aIndex) {
    TranslationUnit unit;  // a line parsed, its buffers kept from block to block
    for (;;) {
      Block* block = nullptr;
      {
        std::unique_lock lock(FMutex);
        FWork.wait(lock, [&] { return FStopping || (!FWaiting.empty() && aIndex < FActive); });
        if (FStopping)
          return;
        block = FWaiting.front();
        FWaiting.pop_front();
        block->workers = FActive;
      }
      const auto start = std::chrono::steady_clock::now();
      try {
        auto checker = std::make_unique<SegmentChecker>(aSpeller, FOptions, FOutput);
        if (block->isLines) {
          SegmentLinesReader lines(block->lines, FRead);
          checker->CheckUnits([&lines, &unit]() -> const TranslationUnit* {
            return lines.Next(unit) ? &unit : nullptr;
          });
        } else {
          std::size_t next = 0;
          checker->CheckUnits([block, &next]() -> const TranslationUnit* {
            return next < block->count ? &block->segments[next++] : nullptr;
          });
        }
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
  const ReadOptions& FRead;
  std::mutex FMutex;
  std::condition_variable FWork;
  std::condition_variable FDone;
  std::deque<Block*> FWaiting;
  bool FStopping = false;
  std::size_t FStarted = 0;
  std::size_t FActive = 0;  // the workers that take blocks
  std::vector<std::thread> FThreads;
};

// Fills aBlock with up to aLimit segments; false when none was left. aAtEnd is set when
// nothing is left after them.
bool ReadBlock(const LinesSource& aLines, const UnitSource& aSegments, std::size_t aLimit,
               Block& aBlock, bool& aAtEnd) {
  // The block's last result is left to the worker that checks it next, which replaces it:
  // freeing a checker's lines and tables here would hold up the reading.
  aBlock.count = 0;
  aBlock.error = nullptr;
  aBlock.isLines = aLines(aLimit, aBlock.lines);
  if (aBlock.isLines) {
    // Fewer lines than asked for may only end one file of several.
    aBlock.count = aBlock.lines.count;
    aAtEnd = false;
    return true;
  }
  while (aBlock.count < aLimit) {
    if (aBlock.count == aBlock.segments.size())
      aBlock.segments.emplace_back();
    if (!aSegments(aBlock.segments[aBlock.count]))
      break;
    ++aBlock.count;
  }
  // The units run on from file to file, so fewer than asked for end the input.
  aAtEnd = aBlock.count < aLimit;
  return aBlock.count > 0;
}

// The words a worker checks per second, as measured with each number of workers taking
// blocks: the workers double while the last doubling made the whole pay, so that a machine
// with many cores has them all at work within a few blocks. Where the threads share
// something that does not scale (Wine's heap: allocations from several threads at once
// take several times as long), more of them only slow the check down: a doubling that did
// not pay goes back to the number before, for good.
class WorkerGrowth {
 public:
  explicit WorkerGrowth(std::size_t aMost)
      : FMost(aMost), FWords(aMost + 1), FTime(aMost + 1), FBlocks(aMost + 1) {}

  void Record(const Block& aBlock) {
    if (aBlock.workers >= FWords.size() || !aBlock.result)
      return;
    FWords[aBlock.workers] += static_cast<double>(aBlock.result->Totals().words);
    FTime[aBlock.workers] += std::chrono::duration<double>(aBlock.took).count();
    ++FBlocks[aBlock.workers];
  }

  bool Growing() const { return FGrowing; }

  // How many workers are to take blocks with aWorkers doing so now; more only when
  // aBlocksWait.
  std::size_t Next(std::size_t aWorkers, bool aBlocksWait) {
    // A block from each worker at least: a new one's first block, on an empty memo, is
    // slower than the rest, and one block alone is mostly noise.
    if (!FGrowing || aWorkers >= FWords.size() || FBlocks[aWorkers] < aWorkers ||
        FTime[aWorkers] <= 0)
      return aWorkers;
    if (FBefore > 0) {
      const double now = Rate(aWorkers);
      const double before = Rate(FBefore);
      // Slower than before: the threads share something that does not scale.
      if (now < before) {
        FGrowing = false;
        return FBefore;
      }
      // Past the last doubling's gain the machine's own noise: stop for good.
      if (now < kGain * before) {
        FGrowing = false;
        return aWorkers;
      }
    }
    if (aWorkers >= FMost) {
      FGrowing = false;
      return aWorkers;
    }
    if (!aBlocksWait)
      return aWorkers;
    FBefore = aWorkers;
    return std::min(2 * aWorkers, FMost);
  }

 private:
  // The words checked per second by aWorkers at once.
  double Rate(std::size_t aWorkers) const {
    return static_cast<double>(aWorkers) * FWords[aWorkers] / FTime[aWorkers];
  }

  static constexpr double kGain = 1.1;
  const std::size_t FMost;
  std::vector<double> FWords;
  std::vector<double> FTime;
  std::vector<std::size_t> FBlocks;
  std::size_t FBefore = 0;  // the number before the last doubling
  bool FGrowing = true;
};

}  // namespace

void CheckInParallel(const LinesSource& aLines, const UnitSource& aSegments,
                     const ReadOptions& aRead, SegmentChecker& aChecked, TQVSpellerOptions aOptions,
                     const OutputSettings& aOutput, const SpellerMaker& aMakeSpeller,
                     ParallelCheckSettings aSettings) {
  // Declared before the pool, so that no worker outlives the blocks it reads.
  std::deque<std::unique_ptr<Block>> inFlight;
  std::vector<std::unique_ptr<Block>> spare;
  WorkerPool pool(aOptions, aOutput, aRead);
  pool.Start(aChecked.Speller());

  // Enough blocks read ahead to keep every worker busy, and no more: memory stays bounded
  // however large the file and however many workers were asked for.
  constexpr std::size_t kMostBlocksInFlight = 64;
  const std::size_t maxInFlight =
      std::min(2 * static_cast<std::size_t>(aSettings.workers) + 2, kMostBlocksInFlight);
  bool atEnd = false;
  WorkerGrowth growth(aSettings.workers);
  // Another speller costs its memos only (the dictionary is shared): more start whenever
  // a block waits for a worker, while the last ones added paid.
  std::size_t active = 1;
  const auto growIfWaiting = [&] {
    const std::size_t next = growth.Next(active, pool.WaitingBlocks() > 0);
    if (next == active)
      return;
    while (pool.Workers() < next)
      pool.Start(*aMakeSpeller());
    if (next < active)
      pool.Limit(next);
    active = next;
  };
  for (;;) {
    while (!atEnd && inFlight.size() < maxInFlight) {
      std::unique_ptr<Block> block;
      if (spare.empty()) {
        block = std::make_unique<Block>();
      } else {
        block = std::move(spare.back());
        spare.pop_back();
      }
      // Smaller blocks while the workers grow, so that each step is measured soon.
      const std::size_t segments = growth.Growing()
                                       ? std::max<std::size_t>(aSettings.blockSegments / 8, 1)
                                       : aSettings.blockSegments;
      const bool read = ReadBlock(aLines, aSegments, segments, *block, atEnd);
      if (!read) {
        atEnd = true;
        spare.push_back(std::move(block));
        break;
      }
      pool.Hand(*block);
      inFlight.push_back(std::move(block));
      growIfWaiting();
    }

    while (!inFlight.empty() && pool.IsDone(*inFlight.front())) {
      std::unique_ptr<Block> block = std::move(inFlight.front());
      inFlight.pop_front();
      if (block->error)
        std::rethrow_exception(block->error);
      growth.Record(*block);
      aChecked.Append(*block->result);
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
    growIfWaiting();

    pool.WaitFor(*inFlight.front());
  }
}

}  // namespace qv::tools
