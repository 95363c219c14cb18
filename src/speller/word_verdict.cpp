/*
 * Turns the tokenizer's flags, the exclusion options and the engine answers gathered so far into a
 * verdict on one word. DecideUnknownWord keeps nothing between calls: each new answer from the
 * walk makes it start again at its first rule, so the rules ahead of a question run again and must
 * come out the same. Its order is abbreviation, then case and source, then the run, and the first
 * rule that settles the word ends it. ExcludedByCase, the engine question and ReportedWord share
 * AbbreviationStem, so they work on the same text.
 */
#include "speller/word_verdict.h"

#include <algorithm>

namespace qv {

namespace {

namespace flag = word_flag;

// One matching bit is enough, so a mask of several flags means "or"; requiring two flags together
// takes two calls.
bool Has(std::uint16_t aFlags, std::uint16_t aBits) {
  return (aFlags & aBits) != 0;
}

// Only a to z count here; an accented small letter does not.
bool HasAsciiLowerCase(std::u16string_view aText) {
  return std::any_of(aText.begin(), aText.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; });
}

// Capitals only, or a name such as L'ORÉAL.
bool IsUpperCaseWord(std::uint16_t aFlags) {
  return (Has(aFlags, flag::Capitalized) && !Has(aFlags, flag::Lower)) ||
         Has(aFlags, flag::UpperApostrophed);
}

// Whether an exclusion option lets the word pass through the source or its case; aStem is
// AbbreviationStem. Searches of the source are noted in aLookedAtSource.
bool ExcludedByCase(const TWordToDecide& aWord, std::u16string_view aStem,
                    TQVSpellerOptions aOptions, TWholeWordFinder& aSource, bool& aLookedAtSource) {
  const std::uint16_t flags = aWord.Flags;
  const auto findInSource = [&](std::u16string_view aText) {
    // Set before the search, because a miss rests on the source just as a hit does, and Check
    // stores the source with the remembered result when this is set.
    aLookedAtSource = true;
    return aSource.Find(aText);
  };
  // With Flags of Capitalized and Lower, a word opening the target and matched at Position 1 is
  // not passed here; matched at Position 5, it is.
  if (Has(flags, flag::Lower) && Has(flags, flag::Capitalized | flag::Upper) &&
      aOptions.Contains(CQvsoExcludeMixedCase)) {
    const TWholeWordMatch match = findInSource(aStem);
    // A capitalised first word matched by the source's first word is only the sentence's
    // capital, not evidence of a name.
    if (match.Found && !(!Has(flags, flag::Upper) && aWord.StartsTarget && match.Position == 1))
      return true;
  }
  // A word with Lower set gets past this only through UpperApostrophed.
  if (!IsUpperCaseWord(flags))
    return false;
  if (aOptions.Contains(CQvsoExcludeUppercaseWords))
    return true;
  if (!aOptions.Contains(CQvsoExcludeUppercaseWordsInSource))
    return false;
  if (findInSource(aStem).Found)
    return true;
  if (!Has(flags, flag::UpperApostrophed))
    return false;
  // L'ORÉAL may stand in the source as ORÉAL.
  const std::u16string_view rest = aStem.substr(std::min<std::size_t>(2, aStem.size()));
  return !HasAsciiLowerCase(rest) && findInSource(rest).Found;
}

TWordVerdict Asking(TWordVerdict::TQuestion aQuestion, bool aLookedAtSource) {
  return {TWordVerdict::Ask, aQuestion, aLookedAtSource};
}

TWordVerdict Decided(TWordVerdict::TKind aKind, bool aLookedAtSource) {
  return {aKind, TWordVerdict::None, aLookedAtSource};
}

}  // namespace

bool SegmentExcluded(std::u16string_view aSource, std::u16string_view aTarget,
                     TQVSpellerOptions aOptions) {
  return aOptions.Contains(CQvsoExcludeSegmentsWithSimilarSource) &&
         TargetMatchesSource(aSource, aTarget);
}

bool IsExamined(const TOsLWord& aWord, TQVSpellerOptions aOptions) {
  if (aWord.FClass != TOsLWord::wcWord)
    return false;
  // Tested ahead of the length and the other flags, so an abbreviation holding a digit is examined
  // even when words with numbers are excluded.
  if (Has(aWord.FFlags, flag::Abbreviation))
    return true;
  if (aWord.FLen <= 0)
    return false;
  if (Has(aWord.FFlags, flag::Punctuation | flag::Separator | flag::Symbol | flag::Other))
    return false;
  return !(aOptions.Contains(CQvsoExcludeWordsWithNumbers) && Has(aWord.FFlags, flag::Digit));
}

// Goes by class alone, so a piece that IsExamined turns down can still join a run.
bool IsRunPiece(const TOsLWord& aWord) {
  return aWord.FClass == TOsLWord::wcWord || aWord.FClass == TOsLWord::wcSymbol;
}

std::u16string_view AbbreviationStem(const TWordToDecide& aWord) {
  std::u16string_view stem = aWord.Written;
  // The last unit goes whatever it is; the empty test matters because remove_suffix on an empty
  // view is undefined.
  if (Has(aWord.Flags, flag::Abbreviation) && !stem.empty())
    stem.remove_suffix(1);
  return stem;
}

TWordVerdict DecideUnknownWord(const TWordToDecide& aWord, TQVSpellerOptions aOptions,
                               TWholeWordFinder& aSource, const TEngineAnswers& aAnswers) {
  if (Has(aWord.Flags, flag::Abbreviation) && !aWord.Written.empty()) {
    if (aOptions.Contains(CQvsoExcludeAbbreviations))
      return Decided(TWordVerdict::Pass, false);
    if (!aAnswers.Abbreviation)
      return Asking(TWordVerdict::Abbreviation, false);
    // A rejected stem does not end the matter: the case and run rules still get their turn.
    if (*aAnswers.Abbreviation)
      return Decided(TWordVerdict::Pass, false);
  }

  bool lookedAtSource = false;
  if (ExcludedByCase(aWord, AbbreviationStem(aWord), aOptions, aSource, lookedAtSource))
    return Decided(TWordVerdict::Pass, lookedAtSource);

  // Alone counts as Rejected, so a run's last piece is reported without the joined text being
  // asked about.
  switch (aAnswers.Run) {
    case TRunAnswer::Unasked:
      return Asking(TWordVerdict::Run, lookedAtSource);
    case TRunAnswer::Accepted:
      return Decided(TWordVerdict::PassRun, lookedAtSource);
    case TRunAnswer::Alone:
    case TRunAnswer::Rejected:
      break;
  }
  return Decided(TWordVerdict::Report, lookedAtSource);
}

void ReportedWord(const TWordToDecide& aWord, std::u16string& aText) {
  aText.assign(AbbreviationStem(aWord));
  // "etc." has the stem "etc" and gets its stop back; a stem that already ends in a stop gets no
  // second one.
  if (Has(aWord.Flags, flag::Abbreviation) && (aText.empty() || aText.back() != u'.'))
    aText.push_back(u'.');
}

}  // namespace qv
