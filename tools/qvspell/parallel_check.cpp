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
  // How long its check took, with how many workers started by then.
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
    {
      const std::lock_guard lock(FMutex);
      ++FStarted;
    }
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
    TranslationUnit unit;  // a line parsed, its buffers kept from block to block
    for (;;) {
      Block* block = nullptr;
      {
        std::unique_lock lock(FMutex);
        FWork.wait(lock, [&] { return FStopping || !FWaiting.empty(); });
        if (FStopping)
          return;
        block = FWaiting.front();
        FWaiting.pop_front();
        block->workers = FStarted;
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

// The words a worker checks per second, as measured with each number of workers started:
// another worker starts only while the last one added made the whole pay. Where the
// threads share something that does not scale (Wine's heap: allocations from several
// threads at once take several times as long), more of them only slow the check down.
class WorkerGrowth {
 public:
  explicit WorkerGrowth(std::size_t aMost) : FWords(aMost + 1), FTime(aMost + 1) {}

  void Record(const Block& aBlock) {
    if (aBlock.workers >= FWords.size() || !aBlock.result)
      return;
    FWords[aBlock.workers] += static_cast<double>(aBlock.result->Totals().words);
    FTime[aBlock.workers] += std::chrono::duration<double>(aBlock.took).count();
  }

  // Whether a worker more is worth starting with aWorkers running.
  bool Pays(std::size_t aWorkers) {
    if (!FGrowing || aWorkers + 1 >= FWords.size() || FTime[aWorkers] <= 0)
      return false;
    if (aWorkers >= 2 && FTime[aWorkers - 1] > 0) {
      const double now = static_cast<double>(aWorkers) * FWords[aWorkers] / FTime[aWorkers];
      const double before =
          static_cast<double>(aWorkers - 1) * FWords[aWorkers - 1] / FTime[aWorkers - 1];
      // Past the last worker's gain the machine's own noise: stop for good.
      if (now < kGain * before)
        FGrowing = false;
    }
    return FGrowing;
  }

 private:
  static constexpr double kGain = 1.1;
  std::vector<double> FWords;
  std::vector<double> FTime;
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
  // Another speller costs its memos only (the dictionary is shared): one more starts
  // whenever a block waits for a worker, while the last one added paid.
  const auto addWorkerIfWaiting = [&] {
    if (pool.Workers() < aSettings.workers && pool.WaitingBlocks() > 0 &&
        growth.Pays(pool.Workers()))
      pool.Start(*aMakeSpeller());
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
      const bool read = ReadBlock(aLines, aSegments, aSettings.blockSegments, *block, atEnd);
      if (!read) {
        atEnd = true;
        spare.push_back(std::move(block));
        break;
      }
      pool.Hand(*block);
      inFlight.push_back(std::move(block));
      addWorkerIfWaiting();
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
    addWorkerIfWaiting();

    pool.WaitFor(*inFlight.front());
  }
}

}  // namespace qv::tools
