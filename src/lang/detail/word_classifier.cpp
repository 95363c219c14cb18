/*
 * Classifies ranges of one text and finds tokens and break characters in them, choosing by length
 * between a direct character loop and the text index. Both routes feed the same recogniser
 * template, through a PlainScanner or an IndexedScanner. The index is built at the first long
 * range and then shared by all queries until Reset, which changes the text and marks the index as
 * out of date.
 */
#include "lang/detail/word_classifier.h"

#include "lang/classify.h"
#include "lang/detail/recognisers_impl.h"
#include "lang/detail/word_flags_impl.h"

namespace qv::lang::detail {

namespace {

// The index of a text longer than this is not kept for the next one.
constexpr std::size_t kKeptIndexUnits = 1 << 16;

}  // namespace

WordClassifier::WordClassifier(std::u16string_view aText, bool aApostrophes, std::size_t aLongRange)
    : FText(aText), FApostrophes(aApostrophes), FLongRange(aLongRange) {}

void WordClassifier::Reset(std::u16string_view aText, bool aApostrophes, std::size_t aLongRange) {
  FText = aText;
  FApostrophes = aApostrophes;
  FLongRange = aLongRange;
  // A kept index still describes the previous text until Index() rebuilds it, so it must be
  // reached through Index() alone.
  if (FIndex && FIndex->Text().size() > kKeptIndexUnits)
    FIndex.reset();
  FIndexBuilt = false;
}

const TextIndex& WordClassifier::Index() {
  if (!FIndex) {
    FIndex = std::make_unique<TextIndex>(FText);
  } else if (!FIndexBuilt) {
    FIndex->Build(FText);
  }
  FIndexBuilt = true;
  return *FIndex;
}

WordClassifier::Classified WordClassifier::Classify(std::size_t s, std::size_t e,
                                                    TOsLWord::TWordClass aClass) {
  const char16_t* first = FText.data() + s;
  const char16_t* last = FText.data() + e;
  switch (aClass) {
    case TOsLWord::wcWhiteSpace:
      return {aClass, ComputeWhiteSpaceFlags(first, last), s};
    case TOsLWord::wcSymbol: {
      std::uint16_t kind = 0;
      // The test s < e keeps an empty range from passing as a symbol matched to its end.
      const bool whole = LookupSymbol(first, last, kind) == last && s < e;
      return {aClass, whole ? kind : std::uint16_t{0}, s};
    }
    case TOsLWord::wcWord:
      break;
    default:
      return {aClass, 0, s};
  }
  std::uint16_t flags = 0;
  Recognition r{s};
  if (IsLong(s, e)) {
    flags = IndexedWordFlags(Index(), s, e, FApostrophes);
    IndexedScanner scanner(Index());
    r = RecogniseCore(scanner, s, e);
  } else {
    // Most words have no digit, punctuation or symbol, and then no recogniser can claim
    // them: the recognisers' own tests would find nothing.
    bool mayBeRecognised = true;
    flags = PlainWordFlags(FText, s, e, FApostrophes, &mayBeRecognised);
    if (!mayBeRecognised)
      return {TOsLWord::wcWord, flags, s};
    PlainScanner scanner(FText);
    r = RecogniseCore(scanner, s, e);
  }
  // A token counts as the word's class only when it fills the range; a number keeps the character
  // flags, other classes carry their kind. A shorter token leaves a wcWord, and its end tells the
  // splitter where to cut.
  if (r.end == e && s < e)
    return {r.cls, r.cls == TOsLWord::wcNumber ? flags : r.kind, r.end};
  return {TOsLWord::wcWord, flags, r.end};
}

// Each probe uses a new scanner, so Lo() reflects this probe alone. If nothing was noted, the
// answer depends on no character and b serves as the lower bound.
WordClassifier::Probe WordClassifier::RecogniseAt(std::size_t b, std::size_t e) {
  if (IsLong(b, e)) {
    IndexedScanner scanner(Index());
    const Recognition r = RecogniseCore(scanner, b, e);
    return {r.end, scanner.Touched() ? scanner.Lo() : b};
  }
  PlainScanner scanner(FText);
  const Recognition r = RecogniseCore(scanner, b, e);
  return {r.end, scanner.Touched() ? scanner.Lo() : b};
}

// Needs s <= e, since IsLong subtracts them unsigned. Both routes return e when there is no break.
std::size_t WordClassifier::FirstBreak(std::size_t s, std::size_t e) {
  if (IsLong(s, e))
    return Index().Property(char_bit::Break).NextSet(s, e);
  std::size_t q = s;
  while (q < e && !IsBreakChar(FText[q]))
    ++q;
  return q;
}

std::size_t WordClassifier::FirstNonBreak(std::size_t s, std::size_t e) {
  if (IsLong(s, e))
    return Index().Property(char_bit::Break).NextClear(s, e);
  std::size_t q = s;
  while (q < e && IsBreakChar(FText[q]))
    ++q;
  return q;
}

}  // namespace qv::lang::detail
