// qvspell check: the targets of a segment file checked as the review checks them, one line
// per reported occurrence, "id<TAB>word", in segment order and text order. Standard error
// gets one line of statistics.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/utf.h"
#include "speller/addendum_files_list.h"
#include "speller/hunspell.h"
#include "speller/speller_spanish.h"
#include "tools/common/segment_file.h"
#include "tools/common/text_escape.h"
#include "tools/qvspell/arguments.h"
#include "tools/qvspell/cli_args.h"
#include "tools/qvspell/commands.h"
#include "tools/qvspell/engine_args.h"
#include "tools/qvspell/input_text.h"
#include "tools/qvspell/output.h"
#include "tools/qvspell/qvspell.h"

namespace qv::tools {

namespace {

int Fail(const std::string& aMessage) {
  WriteError(aMessage);
  return kExitUsage;
}

struct CheckTotals {
  std::uint64_t segments = 0;
  std::uint64_t words = 0;
  std::uint64_t reported = 0;
  std::uint64_t distinct = 0;
  std::uint64_t ms = 0;
};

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

// The text up to its first NUL: the host hands over texts that end there. Nearly every
// text has none, so the search reads four code units at a time.
std::u16string_view UpToFirstNulView(const std::u16string& aText) {
  const char16_t* units = aText.data();
  const std::size_t n = aText.size();
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint64_t four = 0;
    std::memcpy(&four, units + i, sizeof four);
    // Nonzero exactly when one of the four 16-bit lanes is zero.
    if (((four - 0x0001000100010001ULL) & ~four & 0x8000800080008000ULL) != 0)
      break;
  }
  while (i < n && units[i] != u'\0')
    ++i;
  return std::u16string_view(units, i);
}

// Checks every target as it is read; the exit code.
int CheckSegments(const EngineArgs& aEngine, SegmentFileReader& aSegments,
                  const std::string& aFileName) {
  PrepareEngine(aEngine);
  const TQVSpellerOptions options =
      aEngine.options ? TQVSpellerOptions::FromByte(*aEngine.options) : kDefaultSpellerOptions;
  // A folder given here serves this run only; the one remembered for the user stays.
  const std::u16string baseName = std::u16string(kPluginModuleName) + u".";
  TOsAddendumFilesList addendums = aEngine.addendums
                                       ? TOsAddendumFilesList(baseName, *aEngine.addendums)
                                       : TOsAddendumFilesList(baseName);
  addendums.LoadFromDisk();
  auto kept = std::make_unique<TSpellerSpanish>(&addendums);
  TSpellerSpanish& speller = *kept;
  gSpellerKeptUntilExit = kept.release();
  speller.ReloadSpecialWords();

  CheckTotals totals;
  std::unordered_set<std::u16string> distinct;
  std::string out;
  SegmentLine segment;
  const TWordProc report = [&](const std::u16string& aWord) {
    out += segment.id;
    out += '\t';
    out += EscapeText(aWord);
    out += '\n';
    distinct.insert(aWord);
  };
  const auto start = std::chrono::steady_clock::now();
  while (aSegments.Next(segment)) {
    std::int32_t words = 0;
    totals.reported += static_cast<std::uint64_t>(speller.Check(UpToFirstNulView(segment.source),
                                                                UpToFirstNulView(segment.target),
                                                                options, words, report));
    totals.words += static_cast<std::uint64_t>(words);
    ++totals.segments;
    if (out.size() >= kOutputChunk) {
      WriteOut(out);
      out.clear();
    }
  }
  totals.ms = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
  WriteOut(out);
  if (aSegments.Failed())
    return Fail("cannot read " + aFileName);
  totals.distinct = distinct.size();
  WriteStatistics(totals);
  if (const std::uint64_t missing = aSegments.LinesWithoutTarget(); missing > 0) {
    WriteError(std::to_string(missing) + (missing == 1 ? " line has" : " lines have") +
               " no target column");
  }
  return speller.Dict().Status() == THunSpell::stError ? kExitEngineError : kExitOk;
}

}  // namespace

int RunCheck(const std::vector<std::u16string>& aArgs) {
  EngineArgs engine;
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
    if (arg == u"--" && args.IsLast()) {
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
    return CheckSegments(engine, segments, Utf16ToUtf8(*file));
  } catch (const std::exception& e) {
    // An addendum or special-words file that exists but cannot be read.
    return Fail(e.what());
  }
}

}  // namespace qv::tools
