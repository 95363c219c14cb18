// The speller's rules for one word, apart from everything that makes them fast: whether a
// token is examined, which exclusion option lets it pass, and what is reported. The engine's
// answers come in as arguments; when one is still missing the verdict names the question,
// and the walk asks the engine (or its cache) and decides again. So a word costs only the
// engine questions its rules reach, and the rules are tested over a table without an engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lang/word.h"
#include "model/speller_options.h"
#include "speller/source_match.h"

namespace qv {

// Whether the target is left out whole (it matches its source under the option).
bool SegmentExcluded(std::u16string_view aSource, std::u16string_view aTarget,
                     TQVSpellerOptions aOptions);

// Whether a token is one of the words the speller counts and decides.
bool IsExamined(const TOsLWord& aWord, TQVSpellerOptions aOptions);

// Whether the token is a piece that joins its neighbours into a run (a word or a symbol).
bool IsRunPiece(const TOsLWord& aWord);

// What an examined word is, as its verdict sees it.
struct TWordToDecide {
  std::u16string_view Written;  // its text in the target
  std::uint16_t Flags = 0;      // word_flag bits
  bool StartsTarget = false;    // at the target's first unit
};

// The run of word and symbol pieces around a word, as far as the verdict needs it.
enum class TRunAnswer : std::uint8_t {
  Unasked,
  Alone,     // the word is the last piece of its run: nothing is joined
  Accepted,  // the joined run is accepted as written
  Rejected,
};

// The engine's answers that the verdict may need, each empty until asked.
struct TEngineAnswers {
  std::optional<bool> KnownForm;     // the word accepted as written or in lower case
  std::optional<bool> Abbreviation;  // its stem (AbbreviationStem) accepted in lower case
  TRunAnswer Run = TRunAnswer::Unasked;
};

struct TWordVerdict {
  enum TKind : std::uint8_t {
    Ask,      // an answer is missing: the one named by Question
    Pass,     // not reported
    PassRun,  // not reported, and neither is any later piece of its run (nor counted)
    Report,   // reported as ReportedWord gives it
  };
  enum TQuestion : std::uint8_t { None, KnownForm, Abbreviation, Run };
  TKind Kind = Ask;
  TQuestion Question = None;
  bool LookedAtSource = false;  // the source was searched: the result rests on it
};

// The text that the exclusion rules and the abbreviation's engine question use: the word
// without the final character of an abbreviation (its full stop).
std::u16string_view AbbreviationStem(const TWordToDecide& aWord);

// The verdict on aWord under aOptions, with aSource as the segment's source and the answers
// known so far. Pure: the same arguments give the same verdict (aSource only remembers its
// searches). Nearly every word is decided by its known form, so that rule is inline and
// DecideUnknownWord holds the others.
TWordVerdict DecideUnknownWord(const TWordToDecide& aWord, TQVSpellerOptions aOptions,
                               TWholeWordFinder& aSource, const TEngineAnswers& aAnswers);
inline TWordVerdict DecideWord(const TWordToDecide& aWord, TQVSpellerOptions aOptions,
                               TWholeWordFinder& aSource, const TEngineAnswers& aAnswers) {
  if (!aAnswers.KnownForm)
    return {TWordVerdict::Ask, TWordVerdict::KnownForm, false};
  if (*aAnswers.KnownForm)
    return {TWordVerdict::Pass, TWordVerdict::None, false};
  return DecideUnknownWord(aWord, aOptions, aSource, aAnswers);
}

// The word as the callback receives it: the stem, with an abbreviation's full stop.
void ReportedWord(const TWordToDecide& aWord, std::u16string& aText);

}  // namespace qv
