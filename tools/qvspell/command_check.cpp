// qvspell check: the targets of segment, PO, XLIFF and TMX files checked as the review
// checks them, one line per reported occurrence in the format asked for (check_output.h),
// in file order, unit order and text order. The dictionary is loaded once for all the
// files. Standard error gets the files' problems and one line of statistics.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/utf.h"
#include "speller/addendum_files_list.h"
#include "speller/hunspell.h"
#include "speller/speller_spanish.h"
#include "tools/common/translation_files.h"
#include "tools/qvspell/arguments.h"
#include "tools/qvspell/check_output.h"
#include "tools/qvspell/cli_args.h"
#include "tools/qvspell/commands.h"
#include "tools/qvspell/engine_args.h"
#include "tools/qvspell/input_text.h"
#include "tools/qvspell/output.h"
#include "tools/qvspell/parallel_check.h"
#include "tools/qvspell/problem_lines.h"
#include "tools/qvspell/progress_line.h"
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

// Every speller made for parallel checking (over the first one's dictionary), kept like
// the first one.
std::vector<std::unique_ptr<TSpellerSpanish>>* volatile gMoreSpellersKeptUntilExit = nullptr;

// The largest --jobs: far more threads than any machine has cores only costs memos.
constexpr std::uint32_t kMaxJobs = 256;

struct CheckArgs {
  EngineArgs engine;
  unsigned jobs = 1;
  std::size_t blockSegments = ParallelCheckSettings{}.blockSegments;
  OutputSettings output;
  ReadOptions read;
  std::vector<InputFile> files;
  std::chrono::milliseconds progressAfter{3000};
};

// While the dictionary is still opening, at most this much is read ahead of the checking.
constexpr std::size_t kMostUnitsReadAhead = 4096;
constexpr std::uint64_t kMostBytesReadAhead = 16 << 20;

// The check on the reading thread: its lines go out a chunk at a time, and with more
// than one job it stops once the first engine is open, for the workers to take over.
class ReadingThreadSink : public ICheckProgressSink {
 public:
  ReadingThreadSink(SegmentChecker& aChecker, bool aParallel)
      : FChecker(aChecker), FParallel(aParallel) {}

  void SegmentDone(const TSegmentChecked&) override {
    FAnyChecked = true;
    if (FChecker.Out().size() >= kOutputChunk) {
      WriteOut(FChecker.Out());
      FChecker.Out().clear();
    }
  }
  // More threads only once the dictionary opened, since they share it: an engine that
  // cannot open reports that once, and the run goes on as a single-threaded one.
  bool ShouldStop() override {
    return FAnyChecked && FParallel && FChecker.Speller().Dict().Status() == THunSpell::stLoaded;
  }

 private:
  SegmentChecker& FChecker;
  const bool FParallel;
  bool FAnyChecked = false;
};

// Checks every target as it is read; the exit code. aProblems carries aSegments' problems.
int CheckSegments(const CheckArgs& aArgs, TranslationFiles& aSegments, ProblemLines& aProblems) {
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
  // The dictionary opens while the special words load and the first segments are read;
  // the first look-up waits for it. Whatever ends the check waits for it too, so that no
  // opening is left running into the end of the process.
  speller.Dict().OpenInBackground();
  struct OpeningWaiter {
    THunSpell& dict;
    ~OpeningWaiter() { dict.WaitForOpening(); }
  } openingWaiter{speller.Dict()};
  speller.ReloadSpecialWords();

  SegmentChecker checker(speller, options, aArgs.output);
  checker.SetWritesAsItGoes(true);
  TranslationUnit segment;
  const bool parallel = aArgs.jobs > 1;
  const auto start = std::chrono::steady_clock::now();
  // The share read needs every file's size; standard input has none.
  std::optional<std::uint64_t> totalBytes = 0;
  for (const InputFile& file : aSegments.Files()) {
    std::error_code error;
    const std::uintmax_t size =
        file.path.empty() ? 0 : std::filesystem::file_size(file.path, error);
    if (file.path.empty() || error) {
      totalBytes.reset();
      break;
    }
    *totalBytes += size;
  }
  ProgressLine progress(StandardErrorIsTerminal(), aArgs.progressAfter);
  aSegments.OnEachUnit([&]() {
    progress.Tick([&]() {
      return ProgressFigures{aSegments.UnitsRead(), checker.Totals().words, 0,
                             aSegments.BytesRead(), totalBytes};
    });
  });
  // Segments read while the dictionary is still opening, so that the reading overlaps the
  // opening; they are checked first, each after the problems found before it was read.
  std::vector<TranslationUnit> ahead;
  aProblems.Hold();
  const std::uint64_t bytesBefore = aSegments.BytesRead();
  while (ahead.size() < kMostUnitsReadAhead &&
         aSegments.BytesRead() - bytesBefore < kMostBytesReadAhead &&
         !speller.Dict().BackgroundOpenDone()) {
    ahead.emplace_back();
    if (!aSegments.Next(ahead.back())) {
      ahead.pop_back();
      break;
    }
  }
  std::size_t aheadTaken = 0;
  const UnitSource nextSegment = [&](TranslationUnit& aUnit) {
    if (aheadTaken < ahead.size()) {
      aProblems.WriteBefore(aheadTaken);
      aUnit = std::move(ahead[aheadTaken++]);
      return true;
    }
    aProblems.Release();
    return aSegments.Next(aUnit);
  };
  // Once the units read ahead are checked, a segment file goes to the workers as lines,
  // which they parse themselves.
  const LinesSource nextLines = [&](std::size_t aMostLines, SegmentLines& aLines) {
    if (aheadTaken < ahead.size())
      return false;
    aProblems.Release();
    return aSegments.NextLines(aMostLines, aLines) == TranslationFiles::LinesRead::kLines;
  };
  ReadingThreadSink reading(checker, parallel);
  const bool handOver =
      !checker.CheckUnits([&]() { return nextSegment(segment) ? &segment : nullptr; }, reading);
  if (handOver) {
    // From here on the checker only collects what the others checked, in order.
    checker.SetWritesAsItGoes(false);
    if (gMoreSpellersKeptUntilExit == nullptr)
      gMoreSpellersKeptUntilExit =
          std::make_unique<std::vector<std::unique_ptr<TSpellerSpanish>>>().release();
    const SpellerMaker makeSpeller = [&speller]() -> TSpellerSpanish* {
      gMoreSpellersKeptUntilExit->push_back(TSpellerSpanish::SharingWith(speller));
      return gMoreSpellersKeptUntilExit->back().get();
    };
    CheckInParallel(nextLines, nextSegment, aArgs.read, checker, options, aArgs.output, makeSpeller,
                    ParallelCheckSettings{aArgs.jobs, aArgs.blockSegments});
  }
  aSegments.OnEachUnit(nullptr);
  progress.Finish();
  CheckTotals totals = checker.Totals();
  totals.ms = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
  WriteOut(checker.Out());
  totals.distinct = checker.Distinct().Size();
  WriteStatistics(totals);
  if (speller.Dict().Status() == THunSpell::stError)
    return kExitEngineError;
  return aSegments.AnyFailed() ? kExitUsage : kExitOk;
}

// The arguments as given.
struct CheckArgValues {
  EngineArgValues engine;
  ValueArg jobs;
  ValueArg blockSegments;
  ValueArg format;
  ValueArg targetLanguage;
  ValueArg progressAfter;
  bool suggest = false;
  bool noFuzzy = false;
  bool raw = false;
  ListArg files;
};

int RunCheck(const CheckArgValues& aValues) {
  CheckArgs check;
  std::string error;
  if (!ResolveEngineArgs(aValues.engine, check.engine, error))
    return Fail(error);
  if (aValues.jobs.Given()) {
    const std::optional<std::uint32_t> jobs = ParseDecimal(aValues.jobs.Argument(), 0, kMaxJobs);
    if (!jobs)
      return Fail("--jobs needs a decimal number from 0 (one per core) to " +
                  std::to_string(kMaxJobs));
    check.jobs = *jobs != 0 ? *jobs : std::max(1U, std::thread::hardware_concurrency());
  }
  if (aValues.blockSegments.Given()) {
    const std::optional<std::uint32_t> count =
        ParseDecimal(aValues.blockSegments.Argument(), 1, 1U << 20);
    if (!count)
      return Fail("--segments-per-block needs a decimal number from 1");
    check.blockSegments = *count;
  }
  if (aValues.progressAfter.Given()) {
    const std::optional<std::uint32_t> ms =
        ParseDecimal(aValues.progressAfter.Argument(), 0, 3600000);
    if (!ms)
      return Fail("--progress-after needs a number of milliseconds");
    check.progressAfter = std::chrono::milliseconds(*ms);
  }
  if (aValues.format.Given()) {
    const std::u16string value = aValues.format.Argument();
    if (value == u"tsv")
      check.output.format = OutputFormat::kTsv;
    else if (value == u"gnu")
      check.output.format = OutputFormat::kGnu;
    else if (value == u"json")
      check.output.format = OutputFormat::kJson;
    else
      return Fail("--format needs tsv, gnu or json");
  }
  check.output.suggest = aValues.suggest;
  check.read.fuzzy = !aValues.noFuzzy;
  check.read.raw = aValues.raw;
  if (aValues.targetLanguage.Given()) {
    const std::u16string value = aValues.targetLanguage.Argument();
    if (value.empty())
      return Fail("--target-lang needs a language tag, such as en-GB");
    check.read.targetLanguage = value;
  }
  const std::vector<std::u16string> files = aValues.files.Arguments();
  if (files.empty())
    return Fail("no file to check (a segment, PO, XLIFF or TMX file, or - for standard input)");
  if (std::count(files.begin(), files.end(), u"-") > 1)
    return Fail("- (standard input) can be named once only");

  // A file that cannot be opened is named at once; the others are still checked.
  bool anyUnreadable = false;
  for (const std::u16string& file : files) {
    InputFile input;
    input.name = file == u"-" ? "-" : Utf16ToUtf8KeepingBytes(file);
    if (file != u"-") {
      input.path = PathArgument(file);
      if (!ByteSource::OpenFile(input.path)) {
        WriteError("cannot read " + input.name);
        anyUnreadable = true;
        continue;
      }
    }
    check.output.fileNames.push_back(input.name);
    check.files.push_back(std::move(input));
  }
  if (check.files.empty())
    return kExitUsage;
  check.output.nameFiles = files.size() > 1;
  check.read.places = check.output.format != OutputFormat::kTsv;

  ProblemLines problems;
  TranslationFiles segments(check.files, check.read,
                            [&problems](const std::string& aLine) { problems.Report(aLine); });
  problems.Watch(segments);
  try {
    const int result = CheckSegments(check, segments, problems);
    return result == kExitOk && anyUnreadable ? kExitUsage : result;
  } catch (const std::exception& e) {
    // An addendum or special-words file that exists but cannot be read.
    problems.Release();
    return Fail(e.what());
  }
}

}  // namespace

CommandRunner DefineCheck(CLI::App& aCommand) {
  auto values = std::make_shared<CheckArgValues>();
  AddEngineArgs(aCommand, values->engine, true, true);
  values->jobs.Add(aCommand, "--jobs", "N");
  // For tests: small blocks make a small file take the parallel path's every turn.
  values->blockSegments.Add(aCommand, "--segments-per-block", "N");
  // For tests: the progress line at once rather than after a few seconds.
  values->progressAfter.Add(aCommand, "--progress-after", "MS");
  values->format.Add(aCommand, "--format", "FORMAT");
  values->targetLanguage.Add(aCommand, "--target-lang", "TAG");
  aCommand.add_flag("--suggest", values->suggest);
  aCommand.add_flag("--no-fuzzy", values->noFuzzy);
  aCommand.add_flag("--raw", values->raw);
  values->files.Add(aCommand, "FILE", "FILE");
  return [values] { return RunCheck(*values); };
}

}  // namespace qv::tools
