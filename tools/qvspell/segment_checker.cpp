#include "tools/qvspell/segment_checker.h"

#include <cstring>
#include <string_view>

#include "tools/common/text_escape.h"
#include "tools/qvspell/output.h"

namespace qv::tools {

namespace {

// The text up to its first NUL: the host hands over texts that end there. Nearly every
// text has none, which the reader mostly knows already; otherwise the search reads four
// code units at a time.
std::u16string_view UpToFirstNulView(const std::u16string& aText, bool aMayHoldNul) {
  if (!aMayHoldNul)
    return aText;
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

}  // namespace

SegmentChecker::SegmentChecker(TSpellerSpanish& aSpeller, TQVSpellerOptions aOptions)
    : FSpeller(aSpeller), FOptions(aOptions), FReport([this](const std::u16string& aWord) {
        FOut += FSegment->id;
        FOut += '\t';
        FOut += EscapeText(aWord);
        FOut += '\n';
        FDistinct.Insert(aWord);
        if (FWritesAsItGoes && FOut.size() >= kOutputChunk) {
          WriteOut(FOut);
          FOut.clear();
        }
      }) {}

void SegmentChecker::Check(const SegmentLine& aSegment) {
  FSegment = &aSegment;
  std::int32_t words = 0;
  FTotals.reported += static_cast<std::uint64_t>(FSpeller.Check(
      UpToFirstNulView(aSegment.source, aSegment.sourceMayHoldNul),
      UpToFirstNulView(aSegment.target, aSegment.targetMayHoldNul), FOptions, words, FReport));
  FTotals.words += static_cast<std::uint64_t>(words);
  ++FTotals.segments;
}

void SegmentChecker::Append(SegmentChecker& aLater) {
  FOut += aLater.FOut;
  aLater.FOut.clear();
  FTotals.segments += aLater.FTotals.segments;
  FTotals.words += aLater.FTotals.words;
  FTotals.reported += aLater.FTotals.reported;
  aLater.FTotals = CheckTotals{};
  FDistinct.Merge(aLater.FDistinct);
}

}  // namespace qv::tools
