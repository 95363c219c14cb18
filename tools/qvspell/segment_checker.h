// One speller checking segments one after another for qvspell check: the output lines
// ("id<TAB>word"), the figures, and the distinct reported words.
#pragma once

#include <cstdint>
#include <string>

#include "model/speller.h"
#include "speller/speller_spanish.h"
#include "tools/common/segment_file.h"
#include "tools/qvspell/distinct_words.h"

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
  SegmentChecker(TSpellerSpanish& aSpeller, TQVSpellerOptions aOptions);
  SegmentChecker(const SegmentChecker&) = delete;
  SegmentChecker& operator=(const SegmentChecker&) = delete;

  void Check(const SegmentLine& aSegment);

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
  TSpellerSpanish& FSpeller;
  const TQVSpellerOptions FOptions;
  const SegmentLine* FSegment = nullptr;
  std::string FOut;
  CheckTotals FTotals;
  TDistinctWords FDistinct;
  bool FWritesAsItGoes = false;
  const TWordProc FReport;
};

}  // namespace qv::tools
