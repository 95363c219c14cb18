// qvspell check: the targets of a segment file checked as the review checks them, one line
// per reported occurrence, "id<TAB>word", in segment order and text order. Standard error
// gets one line of statistics.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/utf.h"
#include "speller/addendum_files_list.h"
#include "speller/hunspell.h"
#include "speller/speller_spanish.h"
#include "tools/common/segment_file.h"
#include "tools/qvspell/arguments.h"
#include "tools/qvspell/cli_args.h"
#include "tools/qvspell/commands.h"
#include "tools/qvspell/engine_args.h"
#include "tools/qvspell/input_text.h"
#include "tools/qvspell/output.h"
#include "tools/qvspell/parallel_check.h"
#include "tools/qvspell/qvspell.h"
#include "tools/qvspell/segment_checker.h"

namespace qv::tools {

namespace {

int Fail(const std::string& aMessage) {
  WriteError(aMessage);
  return kExitUsage;
}

void WriteStatistics(const CheckTotals& aTotals) {
  const std::uint64_t perSecond = aTotals.words * 1000 / std::max<std::uint64_t>(aTotals.ms, 1);
  const std::string line =
      "segments=" + std::to_string(aTotals.segments) + " words=" + std::to_string(aTotals.words) +
      " reported=" + std::to_string(aTotals.reported) +
      " distinct=" + std::to_string(aTotals.distinct) + " ms=" + std::to_string(aTotals.ms) +
      " words_per_s=" + std::to_string(perSecond) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// The speller of a finished check, never destroyed: its dictionary is some hundred
// thousand small blocks, and freeing them one by one costs a good part of a short run
// while the end of the process frees them at once. Volatile, so that the store that keeps
// it reachable (and so no leak to a leak checker) is never left out.
TSpellerSpanish* volatile gSpellerKeptUntilExit = nullptr;

// Every speller made for parallel checking, kept like the first one.
std::vector<std::unique_ptr<TSpellerSpanish>>* volatile gMoreSpellersKeptUntilExit = nullptr;

// The largest --jobs: far more threads than any machine has cores only costs dictionaries.
constexpr std::uint32_t kMaxJobs = 256;

struct CheckArgs {
  EngineArgs engine;
  unsigned jobs = 1;
  std::size_t blockSegments = ParallelCheckSettings{}.blockSegments;
};

// Checks every target as it is read; the exit code.
int CheckSegments(const CheckArgs& aArgs, SegmentFileReader& aSegments,
                  const std::string& aFileName) {
  const EngineArgs& engine = aArgs.engine;
  PrepareEngine(engine);
  const TQVSpellerOptions options =
      engine.options ? TQVSpellerOptions::FromByte(*engine.options) : kDefaultSpellerOptions;
  // A folder given here serves this run only; the one remembered for the user stays.
  const std::u16string baseName = std::u16string(kPluginModuleName) + u".";
  TOsAddendumFilesList addendums = engine.addendums
                                       ? TOsAddendumFilesList(baseName, *engine.addendums)
                                       : TOsAddendumFilesList(baseName);
  addendums.LoadFromDisk();
  auto kept = std::make_unique<TSpellerSpanish>(&addendums);
  TSpellerSpanish& speller = *kept;
  gSpellerKeptUntilExit = kept.release();
  speller.ReloadSpecialWords();

  SegmentChecker checker(speller, options);
  checker.SetWritesAsItGoes(true);
  SegmentLine segment;
  const bool parallel = aArgs.jobs > 1;
  bool handOver = false;
  const auto start = std::chrono::steady_clock::now();
  while (aSegments.Next(segment)) {
    checker.Check(segment);
    if (checker.Out().size() >= kOutputChunk) {
      WriteOut(checker.Out());
      checker.Out().clear();
    }
    // More engines only once the first one opened: an engine that cannot open reports
    // that once, and the run goes on as a single-threaded one.
    if (parallel && speller.Dict().Status() == THunSpell::stLoaded) {
      handOver = true;
      break;
    }
  }
  if (handOver) {
    // From here on the checker only collects what the others checked, in order.
    checker.SetWritesAsItGoes(false);
    if (gMoreSpellersKeptUntilExit == nullptr)
      gMoreSpellersKeptUntilExit =
          std::make_unique<std::vector<std::unique_ptr<TSpellerSpanish>>>().release();
    const SpellerMaker makeSpeller = [&addendums]() -> TSpellerSpanish* {
      auto another = std::make_unique<TSpellerSpanish>(&addendums);
      another->ReloadSpecialWords();
      if (!another->Dict().Load())
        return nullptr;
      gMoreSpellersKeptUntilExit->push_back(std::move(another));
      return gMoreSpellersKeptUntilExit->back().get();
    };
    CheckInParallel(aSegments, checker, options, makeSpeller,
                    ParallelCheckSettings{aArgs.jobs, aArgs.blockSegments});
  }
  CheckTotals totals = checker.Totals();
  totals.ms = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
  WriteOut(checker.Out());
  if (aSegments.Failed())
    return Fail("cannot read " + aFileName);
  totals.distinct = checker.Distinct().Size();
  WriteStatistics(totals);
  if (const std::uint64_t missing = aSegments.LinesWithoutTarget(); missing > 0) {
    WriteError(std::to_string(missing) + (missing == 1 ? " line has" : " lines have") +
               " no target column");
  }
  return speller.Dict().Status() == THunSpell::stError ? kExitEngineError : kExitOk;
}

}  // namespace

int RunCheck(const std::vector<std::u16string>& aArgs) {
  CheckArgs check;
  EngineArgs& engine = check.engine;
  std::optional<std::u16string> file;
  ArgReader args(aArgs);
  while (!args.AtEnd()) {
    const bool last = args.IsLast();
    const std::u16string arg = args.Next();
    std::string error;
    switch (TakeEngineArg(arg, args, {u"--options", u"--dict", u"--addendums"}, engine, error)) {
      case ArgOutcome::Taken:
        continue;
      case ArgOutcome::Failed:
        return Fail(error);
      case ArgOutcome::NotMine:
        break;
    }
    if (arg == u"--jobs") {
      const std::optional<std::u16string> value = args.Value();
      const std::optional<std::uint32_t> jobs =
          value ? ParseDecimal(*value, 0, kMaxJobs) : std::nullopt;
      if (!jobs)
        return Fail("--jobs needs a decimal number from 0 (one per core) to " +
                    std::to_string(kMaxJobs));
      check.jobs = *jobs != 0 ? *jobs : std::max(1U, std::thread::hardware_concurrency());
    } else if (arg == u"--segments-per-block") {
      // For tests: small blocks make a small file take the parallel path's every turn.
      const std::optional<std::u16string> value = args.Value();
      const std::optional<std::uint32_t> count =
          value ? ParseDecimal(*value, 1, 1U << 20) : std::nullopt;
      if (!count)
        return Fail("--segments-per-block needs a decimal number from 1");
      check.blockSegments = *count;
    } else if (arg == u"--" && args.IsLast()) {
      file = args.Next();
    } else if (last && !arg.starts_with(u"--")) {
      file = arg;
    } else {
      return Fail("unexpected argument " + Utf16ToUtf8(arg));
    }
  }
  if (!file)
    return Fail("no segment file");
  SegmentFileReader segments(PathArgument(*file));
  if (!segments.IsOpen())
    return Fail("cannot read " + Utf16ToUtf8(*file));

  try {
    return CheckSegments(check, segments, Utf16ToUtf8(*file));
  } catch (const std::exception& e) {
    // An addendum or special-words file that exists but cannot be read.
    return Fail(e.what());
  }
}

}  // namespace qv::tools
