#include "speller/speller_cache.h"

#include <algorithm>

#include "common/unicode.h"
#include "common/utf.h"
#include "speller/hunspell.h"

namespace qv {

namespace {

// ASCII, most of every text, without the table look-up.
char16_t LowerCase(char16_t c) {
  if (c < 0x80)
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
  return unicode::ToLower(c);
}

void LowerInto(std::u16string_view aText, std::u16string& aLower) {
  aLower.assign(aText);
  for (char16_t& c : aLower)
    c = LowerCase(c);
}

}  // namespace

TSpellerCache::TSpellerCache(THunSpell& aEngine)
    : FEngine(aEngine),
      FEngineGeneration(aEngine.AnswersGeneration()),
      FRemembersSegments(QV_REMEMBERS_SEGMENTS_BY_DEFAULT != 0) {}

std::uint64_t TSpellerCache::Generation() {
  if (const std::uint64_t engine = FEngine.AnswersGeneration(); engine != FEngineGeneration) {
    FEngineGeneration = engine;
    Invalidate();
  }
  return FGeneration;
}

void TSpellerCache::Invalidate() {
  ++FGeneration;
  FEngineAnswers.Clear();
  FKnownForms.Clear();
  FSegments.Clear();
}

void TSpellerCache::SetRemembersAnswers(bool aValue) {
  FRemembersAnswers = aValue;
  Invalidate();
}

void TSpellerCache::SetRemembersSegments(bool aValue) {
  FRemembersSegments = aValue;
  Invalidate();
}

bool TSpellerCache::Keeps(std::uint64_t aGeneration) {
  // Only an open dictionary's answers, and only while they still stand.
  return FRemembersAnswers && FEngine.IsOpen() && Generation() == aGeneration;
}

bool TSpellerCache::Accepted(std::u16string_view aText) {
  // Most words are ASCII, whose UTF-8 form is their code units as bytes.
  if (std::all_of(aText.begin(), aText.end(), [](char16_t c) { return c < 0x80; })) {
    FUtf8.assign(aText.begin(), aText.end());
  } else if (aText.find(u'\u2019') == std::u16string_view::npos) {
    FUtf8.clear();
    AppendUtf16ToUtf8(FUtf8, aText);
  } else {
    FApostrophes.assign(aText);
    std::replace(FApostrophes.begin(), FApostrophes.end(), u'\u2019', u'\'');
    FUtf8.clear();
    AppendUtf16ToUtf8(FUtf8, FApostrophes);
  }
  // Opened here, as the engine's check would open it, so that the answer belongs to the
  // generation that the opening starts.
  FEngine.Load();
  const std::uint64_t generation = Generation();
  if (FRemembersAnswers) {
    if (const std::optional<bool> known = FEngineAnswers.Find(FUtf8))
      return *known;
  }
  const bool answer = FEngine.Check(TUtf8Text{FUtf8});
  if (Keeps(generation))
    FEngineAnswers.Remember(FUtf8, answer);
  return answer;
}

bool TSpellerCache::AcceptedInLowerCase(std::u16string_view aText) {
  LowerInto(aText, FLower);
  return Accepted(FLower);
}

bool TSpellerCache::LearnKnownForm(std::u16string_view aWritten, const TKnownFormMemo::TKey& aKey) {
  FEngine.Load();
  const std::uint64_t generation = Generation();
  std::u16string& lower = FLower;
  LowerInto(aWritten, lower);
  // As written (when that is not already lower case), then in lower case. Lower-casing a
  // lower-case text changes nothing, so the answer remembered for a lower-case form is the
  // engine's own answer for it: a capitalised word whose lower-case form is known to be
  // accepted is known without asking, and one whose form is known to be rejected needs
  // only its written form asked.
  bool known = false;
  TKnownFormMemo::TKey lowerKey;
  std::optional<bool> lowerAnswer;  // the engine's answer for the lower-case form, when asked
  if (aWritten == std::u16string_view(lower)) {
    known = Accepted(lower);
  } else {
    lowerKey = TKnownFormMemo::KeyOf(lower);
    const std::optional<bool> lowerKnown = FKnownForms.Find(lowerKey, lower);
    if (lowerKnown.value_or(false) || Accepted(aWritten)) {
      known = true;
    } else if (!lowerKnown) {
      lowerAnswer = Accepted(lower);
      known = *lowerAnswer;
    }
  }
  if (Keeps(generation)) {
    FKnownForms.Remember(aKey, aWritten, known);
    if (lowerAnswer)
      FKnownForms.Remember(lowerKey, lower, *lowerAnswer);
  }
  return known;
}

bool TSpellerCache::TakesSegment(std::u16string_view aTarget) const {
  return FRemembersSegments && FRemembersAnswers && FEngine.IsOpen() && FSegments.Takes(aTarget);
}

void TSpellerCache::RememberSegment(std::uint64_t aGeneration, std::size_t aHash,
                                    std::u16string_view aTarget, std::uint8_t aOptions,
                                    std::optional<std::u16string_view> aSourceLookedAt,
                                    const TSegmentResultMemo::TResult& aResult) {
  if (FRemembersSegments && Keeps(aGeneration))
    FSegments.Remember(aHash, aTarget, aOptions, aSourceLookedAt, aResult);
}

}  // namespace qv
