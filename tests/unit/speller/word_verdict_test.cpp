// The speller's rules for one word, without an engine: which tokens are examined, which
// exclusion option lets a word pass, which engine question comes next, and what is reported.
#include "speller/word_verdict.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

namespace flag = word_flag;

constexpr std::uint16_t kLower = flag::Lower;
constexpr std::uint16_t kCapitalised = flag::Capitalized | flag::Lower;  // Qwertyville
// Upper beside Capitalized and Lower marks a capital past the first letter, as in QwertyVille;
// kCapitalised lacks it.
constexpr std::uint16_t kInnerCapital = flag::Capitalized | flag::Upper | flag::Lower;
constexpr std::uint16_t kCapitals = flag::Capitalized | flag::Upper;  // ZXQV
constexpr std::uint16_t kApostrophed = flag::UpperApostrophed | flag::Capitalized | flag::Upper;

// With no arguments nothing has been asked. An empty optional is not the same as false, which
// means that the engine was asked and said no.
TEngineAnswers Answers(std::optional<bool> aKnownForm = {}, std::optional<bool> aAbbreviation = {},
                       TRunAnswer aRun = TRunAnswer::Unasked) {
  TEngineAnswers answers;
  answers.KnownForm = aKnownForm;
  answers.Abbreviation = aAbbreviation;
  answers.Run = aRun;
  return answers;
}

TWordVerdict Verdict(TWordVerdict::TKind aKind,
                     TWordVerdict::TQuestion aQuestion = TWordVerdict::None,
                     bool aLookedAtSource = false) {
  return {aKind, aQuestion, aLookedAtSource};
}

TQVSpellerOptions With(std::initializer_list<TQVSpellerOption> aOptions) {
  return TQVSpellerOptions(aOptions);
}

// Cuts each UTF-16 unit down to a char, which keeps ASCII intact. It serves only the failure
// messages, never a comparison.
std::string Narrow(std::u16string_view aText) {
  return std::string(aText.begin(), aText.end());
}

// Each row runs twice, without options and with numbers excluded. The abbreviation flag outranks
// both emptiness and digits: a lower-case word with digits goes from examined to skipped under the
// option, while an abbreviation with digits is examined both times. Punctuation, separator, symbol
// and other characters rule a word out whatever the option.
TEST(IsExamined, TakesWordsOnlyAndLeavesOutDigitsUnderTheirOption) {
  const TQVSpellerOptions none{};
  const TQVSpellerOptions numbers = With({CQvsoExcludeWordsWithNumbers});
  const struct {
    const char* name;
    TOsLWord word;
    bool examined, examinedWithoutNumbers;
  } cases[] = {
      {"a plain word", {0, 4, TOsLWord::wcWord, kLower, 0}, true, true},
      {"a number", {0, 4, TOsLWord::wcNumber, flag::Digit, 0}, false, false},
      {"a symbol", {0, 1, TOsLWord::wcSymbol, 0, 0}, false, false},
      {"a tag", {0, 3, TOsLWord::wcTag, 0, 0}, false, false},
      {"an empty word", {0, 0, TOsLWord::wcWord, kLower, 0}, false, false},
      {"an empty abbreviation still is",
       {0, 0, TOsLWord::wcWord, flag::Abbreviation, 0},
       true,
       true},
      {"a word with digits", {0, 6, TOsLWord::wcWord, kLower | flag::Digit, 0}, true, false},
      {"an abbreviation with digits",
       {0, 3, TOsLWord::wcWord, flag::Abbreviation | flag::Digit, 0},
       true,
       true},
      {"with punctuation", {0, 4, TOsLWord::wcWord, kLower | flag::Punctuation, 0}, false, false},
      {"with a separator", {0, 4, TOsLWord::wcWord, kLower | flag::Separator, 0}, false, false},
      {"with a symbol", {0, 4, TOsLWord::wcWord, kLower | flag::Symbol, 0}, false, false},
      {"with another character", {0, 4, TOsLWord::wcWord, kLower | flag::Other, 0}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsExamined(c.word, none), c.examined) << c.name;
    EXPECT_EQ(IsExamined(c.word, numbers), c.examinedWithoutNumbers) << c.name;
  }
}

TEST(SegmentExcluded, OnlyUnderItsOptionAndOnlyForAMatchingTarget) {
  const TQVSpellerOptions similar = With({CQvsoExcludeSegmentsWithSimilarSource});
  EXPECT_TRUE(SegmentExcluded(u"Version 2.0 ", u"Version 2.0", similar));
  // 0x3B is 111011 in binary, so bit 2 is the only clear one of the low six. The pair is the one
  // excluded just above, so only the options can make the difference.
  EXPECT_FALSE(SegmentExcluded(u"Version 2.0 ", u"Version 2.0", TQVSpellerOptions::FromByte(0x3B)));
  EXPECT_FALSE(SegmentExcluded(u"Teh cat", u"Teh cot", similar));
}

// One row per rule: the word, the options and source, the answers known so far, and what
// the verdict does with them.
TEST(DecideWord, AsksOnlyWhatItsRulesReachAndPassesByEachExclusion) {
  using V = TWordVerdict;
  constexpr TQVSpellerOptions kNone{};
  // Rows that supply a run answer for a plain word pass this for the abbreviation, because its
  // stem was never in question. Passing false would claim a rejected stem instead.
  const std::optional<bool> unasked;
  // Each row is one call, and a later stage is reached by filling in the earlier answers. For
  // "qwz" no answers lead to KnownForm, a false known form leads to Run, and then Alone or
  // Rejected ends in Report while Accepted ends in PassRun. An abbreviation takes one more step:
  // "Qwz." asks for its stem before its run, unless the stem is empty.
  const struct {
    const char* name;
    // The optional third value marks a word that opens both texts, where a first capital counts
    // for nothing. With it set, "Qwertyville" against "Qwertyville ist weit" still goes on to the
    // run; without it the same word passes. "QwertyVille" passes even with it set, because its
    // second capital is not owed to the position.
    TWordToDecide word;
    // FromByte(63) sets the low six option bits, and masking out 1 << CQvsoExcludeAbbreviations
    // clears just that one. For capitals, CQvsoExcludeUppercaseWords wins over the option that
    // needs the source: with both set, "ZXQV" passes with no search.
    TQVSpellerOptions options;
    // Several rows put the word in the source although no search is expected, such as "ZXQV"
    // without an option or under the mixed-case one. A match is there to be found, so only the
    // missing option can explain the verdict.
    std::u16string source;
    TEngineAnswers answers;
    // The last value records that the source was searched, not that the word was found.
    // "Qwertyville" against "qwertyville" expects the run question with true, and against "Bern"
    // with the run answered it expects a report, again with true. The search therefore has to show
    // in the verdict at both stages.
    V expected;
  } cases[] = {
      // The known form comes first, whatever the options.
      {"nothing known yet",
       {u"colour", kLower},
       kNone,
       u"",
       Answers(),
       Verdict(V::Ask, V::KnownForm)},
      {"a known form passes",
       {u"ZXQV", kCapitals},
       TQVSpellerOptions::FromByte(63),
       u"ZXQV",
       Answers(true),
       Verdict(V::Pass)},
      // An unknown plain word: only the run is left, then the report.
      {"an unknown word asks for its run",
       {u"qwz", kLower},
       kNone,
       u"",
       Answers(false),
       Verdict(V::Ask, V::Run)},
      {"alone in its run",
       {u"qwz", kLower},
       kNone,
       u"",
       Answers(false, unasked, TRunAnswer::Alone),
       Verdict(V::Report)},
      {"its run rejected",
       {u"qwz", kLower},
       kNone,
       u"",
       Answers(false, unasked, TRunAnswer::Rejected),
       Verdict(V::Report)},
      {"its run accepted",
       {u"nitty", kLower},
       kNone,
       u"",
       Answers(false, unasked, TRunAnswer::Accepted),
       Verdict(V::PassRun)},
      {"a lower-case word never looks at the source",
       {u"qwz", kLower},
       TQVSpellerOptions::FromByte(63 & ~(1 << CQvsoExcludeAbbreviations)),
       u"qwz",
       Answers(false),
       Verdict(V::Ask, V::Run)},
      // Abbreviations.
      {"an unknown abbreviation asks for its stem",
       {u"Qwz.", flag::Abbreviation | kCapitalised},
       kNone,
       u"",
       Answers(false),
       Verdict(V::Ask, V::Abbreviation)},
      {"its stem accepted",
       {u"Qwz.", flag::Abbreviation | kCapitalised},
       kNone,
       u"",
       Answers(false, true),
       Verdict(V::Pass)},
      {"its stem rejected",
       {u"Qwz.", flag::Abbreviation | kCapitalised},
       kNone,
       u"",
       Answers(false, false),
       Verdict(V::Ask, V::Run)},
      {"abbreviations excluded",
       {u"Qwz.", flag::Abbreviation | kCapitalised},
       With({CQvsoExcludeAbbreviations}),
       u"",
       Answers(false),
       Verdict(V::Pass)},
      {"an empty abbreviation has no stem to ask",
       {u"", flag::Abbreviation},
       kNone,
       u"",
       Answers(false),
       Verdict(V::Ask, V::Run)},
      {"the stem is what the source must hold",
       {u"ZXQ.", flag::Abbreviation | kCapitals},
       With({CQvsoExcludeUppercaseWordsInSource}),
       u"ZXQ sagt",
       Answers(false, false),
       Verdict(V::Pass, V::None, true)},
      // Mixed case and the source.
      {"mixed case found in the source",
       {u"Qwertyville", kCapitalised},
       With({CQvsoExcludeMixedCase}),
       u"Besuch in Qwertyville",
       Answers(false),
       Verdict(V::Pass, V::None, true)},
      {"mixed case without the option",
       {u"Qwertyville", kCapitalised},
       kNone,
       u"Besuch in Qwertyville",
       Answers(false),
       Verdict(V::Ask, V::Run)},
      {"the source match is case-sensitive",
       {u"Qwertyville", kCapitalised},
       With({CQvsoExcludeMixedCase}),
       u"qwertyville",
       Answers(false),
       Verdict(V::Ask, V::Run, true)},
      {"a capital that starts both texts",
       {u"Qwertyville", kCapitalised, true},
       With({CQvsoExcludeMixedCase}),
       u"Qwertyville ist weit",
       Answers(false),
       Verdict(V::Ask, V::Run, true)},
      {"the same word later in the target",
       {u"Qwertyville", kCapitalised, false},
       With({CQvsoExcludeMixedCase}),
       u"Qwertyville ist weit",
       Answers(false),
       Verdict(V::Pass, V::None, true)},
      {"an inner capital counts even at the start",
       {u"QwertyVille", kInnerCapital, true},
       With({CQvsoExcludeMixedCase}),
       u"QwertyVille ist weit",
       Answers(false),
       Verdict(V::Pass, V::None, true)},
      {"the run is still asked after a failed search",
       {u"Qwertyville", kCapitalised},
       With({CQvsoExcludeMixedCase}),
       u"Bern",
       Answers(false, unasked, TRunAnswer::Alone),
       Verdict(V::Report, V::None, true)},
      // Capitals.
      {"capitals without an option",
       {u"ZXQV", kCapitals},
       kNone,
       u"ZXQV",
       Answers(false),
       Verdict(V::Ask, V::Run)},
      {"capitals excluded without a search",
       {u"ZXQV", kCapitals},
       With({CQvsoExcludeUppercaseWords, CQvsoExcludeUppercaseWordsInSource}),
       u"",
       Answers(false),
       Verdict(V::Pass)},
      {"capitals in the source",
       {u"ZXQV", kCapitals},
       With({CQvsoExcludeUppercaseWordsInSource}),
       u"Die ZXQV Regel",
       Answers(false),
       Verdict(V::Pass, V::None, true)},
      {"capitals matched exactly only",
       {u"ZXQV", kCapitals},
       With({CQvsoExcludeUppercaseWordsInSource}),
       u"Die Zxqv Regel",
       Answers(false),
       Verdict(V::Ask, V::Run, true)},
      {"capitals under the mixed-case option are not mixed case",
       {u"ZXQV", kCapitals},
       With({CQvsoExcludeMixedCase}),
       u"ZXQV",
       Answers(false),
       Verdict(V::Ask, V::Run)},
      {"a capitalised word is no word in capitals",
       {u"Qwertyville", kCapitalised},
       With({CQvsoExcludeUppercaseWords}),
       u"",
       Answers(false),
       Verdict(V::Ask, V::Run)},
      {"an apostrophed name by its part after the apostrophe",
       {u"L\u2019OR\u00C9AL", kApostrophed},
       With({CQvsoExcludeUppercaseWordsInSource}),
       u"OR\u00C9AL und",
       Answers(false),
       Verdict(V::Pass, V::None, true)},
      {"but not when that part holds a lower-case letter",
       {u"D'Artagnan", flag::UpperApostrophed | kInnerCapital},
       With({CQvsoExcludeUppercaseWordsInSource}),
       u"Artagnan",
       Answers(false),
       Verdict(V::Ask, V::Run, true)},
      {"an apostrophed name is in capitals for the first option too",
       {u"D'Artagnan", flag::UpperApostrophed | kInnerCapital},
       With({CQvsoExcludeUppercaseWords}),
       u"",
       Answers(false),
       Verdict(V::Pass)},
  };
  for (const auto& c : cases) {
    // A new finder for each row keeps the state of one search from reaching the next.
    TWholeWordFinder source(c.source);
    const TWordVerdict verdict = DecideWord(c.word, c.options, source, c.answers);
    EXPECT_EQ(verdict.Kind, c.expected.Kind) << c.name;
    EXPECT_EQ(verdict.Question, c.expected.Question) << c.name;
    // Checked apart from the kind, because a needless search can end in the same verdict and would
    // otherwise go unnoticed.
    EXPECT_EQ(verdict.LookedAtSource, c.expected.LookedAtSource) << c.name;
  }
}

// Under the abbreviation flag the stem is the text without its last character, and the report is
// that stem plus a full stop. So "e.g." gives "e.g" and then "e.g." again, keeping its inner stop,
// and an empty abbreviation is reported as a lone ".". Without the flag "a." stays whole in both.
TEST(ReportedWord, IsTheStemWithAnAbbreviationsFullStop) {
  const struct {
    TWordToDecide word;
    const char16_t* stem;
    const char16_t* reported;
  } cases[] = {
      {{u"qwz", kLower}, u"qwz", u"qwz"},
      {{u"qwz.", flag::Abbreviation | kLower}, u"qwz", u"qwz."},
      // An abbreviation the tokenizer closed with another character keeps a full stop.
      {{u"qwz,", flag::Abbreviation | kLower}, u"qwz", u"qwz."},
      {{u"e.g.", flag::Abbreviation | kLower}, u"e.g", u"e.g."},
      {{u"", flag::Abbreviation}, u"", u"."},
      {{u"a.", kLower}, u"a.", u"a."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AbbreviationStem(c.word), std::u16string_view(c.stem)) << Narrow(c.word.Written);
    // Starts with text in it so that the check fails if ReportedWord appends to the string instead
    // of replacing its content.
    std::u16string reported = u"left over";
    ReportedWord(c.word, reported);
    EXPECT_EQ(reported, c.reported) << Narrow(c.word.Written);
  }
}

}  // namespace
}  // namespace qv
