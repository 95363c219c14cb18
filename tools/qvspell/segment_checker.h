// One speller checking units one after another for qvspell check: the output lines (in
// the format asked for), the figures, and the distinct reported words.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/check_loop.h"
#include "model/speller.h"
#include "speller/speller_spanish.h"
#include "tools/common/translation_unit.h"
#include "tools/qvspell/check_output.h"
#include "tools/qvspell/distinct_words.h"

namespace qv {
class TOsLWordList;
}

namespace qv::tools {

struct CheckTotals {
  std::uint64_t segments = 0;
  std::uint64_t words = 0;
  std::uint64_t reported = 0;
  std::uint64_t distinct = 0;
  std::uint64_t ms = 0;
};

class SegmentChecker {
 public:
  // aOutput must outlive the checker.
  SegmentChecker(TSpellerSpanish& aSpeller, TQVSpellerOptions aOptions,
                 const OutputSettings& aOutput);
  ~SegmentChecker();
  SegmentChecker(const SegmentChecker&) = delete;
  SegmentChecker& operator=(const SegmentChecker&) = delete;

  // The next unit to check, or null when none is left.
  using UnitSource = std::function<const TranslationUnit*()>;
  // Checks the units aNext hands out, one after another through the check loop, until
  // none is left (true) or aSink asks to stop (false).
  bool CheckUnits(const UnitSource& aNext, ICheckProgressSink& aSink);
  // The same to the last unit.
  void CheckUnits(const UnitSource& aNext);

  TSpellerSpanish& Speller() { return FSpeller; }
  // The lines not yet taken; the caller writes and clears them.
  std::string& Out() { return FOut; }
  // On: the lines are also written to standard output whenever a chunk of them is ready,
  // within a segment too, so that one huge target's lines are never all held. Only for a
  // checker whose output nothing else orders.
  void SetWritesAsItGoes(bool aOn) { FWritesAsItGoes = aOn; }
  // segments, words and reported.
  const CheckTotals& Totals() const { return FTotals; }
  const TDistinctWords& Distinct() const { return FDistinct; }

  // Takes over what aLater checked, as if this checker had checked it next.
  void Append(SegmentChecker& aLater);

 private:
  class Cursor;
  // One unit's check: its lines and figures, and what the loop is told of it.
  void Check(const TranslationUnit& aUnit, std::int32_t& aFound, std::int32_t& aWords);
  // The offsets of the words just reported for aTarget, found among its tokens.
  void LocateWords(std::u16string_view aTarget);
  const TStringArray& SuggestionsFor(const std::u16string& aWord);

  TSpellerSpanish& FSpeller;
  const TQVSpellerOptions FOptions;
  const OutputSettings& FOutput;
  // The plain tsv lines are written as the speller reports; the others once the unit's
  // words are located.
  const bool FDirect;
  const TranslationUnit* FUnit = nullptr;
  std::string FOut;
  CheckTotals FTotals;
  TDistinctWords FDistinct;
  bool FWritesAsItGoes = false;
  std::vector<ReportedWord> FWords;
  std::unique_ptr<TOsLWordList> FWordList;
  std::unordered_map<std::u16string, TStringArray> FSuggestions;
  const TStringArray FNoSuggestions;
  const TWordProc FReport;
};

}  // namespace qv::tools
