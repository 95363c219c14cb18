#include "tools/qvspell/segment_checker.h"

#include <cstring>
#include <string_view>

#include "lang/word_list.h"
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

// The whole run: nothing stops it but the end of its units.
class NeverStop : public ICheckProgressSink {
 public:
  void SegmentDone(const TSegmentChecked&) override {}
  bool ShouldStop() override { return false; }
};

}  // namespace

class SegmentChecker::Cursor : public ISegmentCursor {
 public:
  Cursor(SegmentChecker& aChecker, const UnitSource& aNext) : FChecker(aChecker), FNext(aNext) {}
  bool CheckNext(std::int32_t& aFound, std::int32_t& aWords) override {
    const TranslationUnit* unit = FNext();
    if (unit == nullptr)
      return false;
    FChecker.Check(*unit, aFound, aWords);
    return true;
  }

 private:
  SegmentChecker& FChecker;
  const UnitSource& FNext;
};

SegmentChecker::SegmentChecker(TSpellerSpanish& aSpeller, TQVSpellerOptions aOptions,
                               const OutputSettings& aOutput)
    : FSpeller(aSpeller),
      FOptions(aOptions),
      FOutput(aOutput),
      FDirect(aOutput.format == OutputFormat::kTsv && !aOutput.suggest),
      FReport([this](const std::u16string& aWord) {
        if (FDirect) {
          if (FOutput.nameFiles) {
            FOut += FOutput.fileNames[FUnit->file];
            FOut += '\t';
          }
          FOut += FUnit->text.id;
          FOut += '\t';
          FOut += EscapeText(aWord);
          FOut += '\n';
        } else {
          FWords.push_back(ReportedWord{aWord, 0});
        }
        FDistinct.Insert(aWord);
        if (FWritesAsItGoes && FOut.size() >= kOutputChunk) {
          WriteOut(FOut);
          FOut.clear();
        }
      }) {}

SegmentChecker::~SegmentChecker() = default;

bool SegmentChecker::CheckUnits(const UnitSource& aNext, ICheckProgressSink& aSink) {
  Cursor cursor(*this, aNext);
  // The loop's 32-bit word count is the review's; the totals here count in 64 bits.
  std::int32_t wordCount = 0;
  return RunCheckLoop(cursor, aSink, wordCount);
}

void SegmentChecker::CheckUnits(const UnitSource& aNext) {
  NeverStop toTheEnd;
  CheckUnits(aNext, toTheEnd);
}

void SegmentChecker::Check(const TranslationUnit& aUnit, std::int32_t& aFound,
                           std::int32_t& aWords) {
  FUnit = &aUnit;
  FWords.clear();
  std::int32_t words = 0;
  const SegmentLine& text = aUnit.text;
  const std::u16string_view target = UpToFirstNulView(text.target, text.targetMayHoldNul);
  const std::int32_t found = FSpeller.Check(UpToFirstNulView(text.source, text.sourceMayHoldNul),
                                            target, FOptions, words, FReport);
  aFound = found;
  aWords = words;
  FTotals.reported += static_cast<std::uint64_t>(found);
  FTotals.words += static_cast<std::uint64_t>(words);
  ++FTotals.segments;
  if (FWords.empty())
    return;
  if (FOutput.format != OutputFormat::kTsv)
    LocateWords(target);
  for (const ReportedWord& word : FWords) {
    AppendOccurrence(FOut, FOutput, aUnit, word,
                     FOutput.suggest ? SuggestionsFor(word.word) : FNoSuggestions);
    if (FWritesAsItGoes && FOut.size() >= kOutputChunk) {
      WriteOut(FOut);
      FOut.clear();
    }
  }
}

void SegmentChecker::LocateWords(std::u16string_view aTarget) {
  // The speller reports words in text order, each the text of one of the tokenizer's
  // words; the same tokenizing finds where they stand.
  constexpr TOsLWordList::TOptions kOptions{TOsLWordList::opCleanAllRTFEscapedChars,
                                            TOsLWordList::opNonBreakableApostrophes};
  if (!FWordList)
    FWordList = std::make_unique<TOsLWordList>(std::u16string_view(), kOptions, nullptr);
  FWordList->FromSegment(aTarget, kOptions, FSpeller.SpecialWords());
  const TOsLWordArray& tokens = FWordList->Words();
  std::size_t next = 0;
  std::size_t searchFrom = 0;
  for (ReportedWord& word : FWords) {
    std::size_t k = next;
    while (k < tokens.size() &&
           aTarget.substr(static_cast<std::size_t>(tokens[k].FPos),
                          static_cast<std::size_t>(tokens[k].FLen)) != word.word)
      ++k;
    if (k < tokens.size()) {
      word.offset = static_cast<std::size_t>(tokens[k].FPos);
      next = k + 1;
    } else {
      // Not a token of its own (never expected): its next occurrence in the text.
      const std::size_t found = aTarget.find(word.word, searchFrom);
      word.offset = found == std::u16string_view::npos ? searchFrom : found;
    }
    searchFrom = word.offset + word.word.size();
  }
}

const TStringArray& SegmentChecker::SuggestionsFor(const std::u16string& aWord) {
  auto found = FSuggestions.find(aWord);
  if (found == FSuggestions.end()) {
    TStringArray suggestions;
    FSpeller.GetSuggestions(aWord, suggestions);
    found = FSuggestions.emplace(aWord, std::move(suggestions)).first;
  }
  return found->second;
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
