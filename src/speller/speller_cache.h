// Everything the speller remembers, in front of its engine: the engine's answers per UTF-8
// text, the known-form answer per written word, and whole results of repeated targets.
// Each store is laid out for its own look-up, but they share one rule for when they stop
// holding: a generation number, moved on every change that an answer rests on (the engine
// opened, closed, given another dictionary or library, or its library released by someone
// else; the special words and addendums reloaded; remembering switched on or off). Moving it
// empties every store, and an answer worked out across a move is not kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "speller/engine_answer_memo.h"
#include "speller/known_form_memo.h"
#include "speller/segment_result_memo.h"

namespace qv {

class THunSpell;

class TSpellerCache {
 public:
  explicit TSpellerCache(THunSpell& aEngine);
  TSpellerCache(const TSpellerCache&) = delete;
  TSpellerCache& operator=(const TSpellerCache&) = delete;

  // The current generation, after following the engine's own: call it wherever the engine
  // may have changed (a check's start, after each callback).
  std::uint64_t Generation();
  // Something the answers rest on changed.
  void Invalidate();

  // Whether answers are remembered at all (on by default); off asks the engine every time.
  bool RemembersAnswers() const { return FRemembersAnswers; }
  void SetRemembersAnswers(bool aValue);
  // Whether whole results of repeated targets are remembered too.
  bool RemembersSegments() const { return FRemembersSegments; }
  void SetRemembersSegments(bool aValue);

  // The engine's answer for a text, with U+2019 sent as an apostrophe.
  bool Accepted(std::u16string_view aText);
  // The engine's answer for the text in lower case.
  bool AcceptedInLowerCase(std::u16string_view aText);
  // Whether the engine knows the word as written or in lower case; aKey is
  // TKnownFormMemo::KeyOf(aWritten).
  bool KnownForm(std::u16string_view aWritten, const TKnownFormMemo::TKey& aKey) {
    if (const std::optional<bool> known = FKnownForms.Find(aKey, aWritten))
      return *known;
    return LearnKnownForm(aWritten, aKey);
  }

  // Whole results. A check of aTarget may be remembered when TakesSegment says so at its
  // start; RememberSegment keeps it only while the generation is still aGeneration.
  bool TakesSegment(std::u16string_view aTarget) const;
  bool FindSegment(std::size_t aHash, std::u16string_view aTarget, std::uint8_t aOptions,
                   std::u16string_view aSource, TSegmentResultMemo::TResult& aResult) {
    return FSegments.Find(aHash, aTarget, aOptions, aSource, aResult);
  }
  void RememberSegment(std::uint64_t aGeneration, std::size_t aHash, std::u16string_view aTarget,
                       std::uint8_t aOptions, std::optional<std::u16string_view> aSourceLookedAt,
                       const TSegmentResultMemo::TResult& aResult);

 private:
  bool LearnKnownForm(std::u16string_view aWritten, const TKnownFormMemo::TKey& aKey);
  // Whether an answer given now, in aGeneration, may be kept.
  bool Keeps(std::uint64_t aGeneration);

  THunSpell& FEngine;
  std::uint64_t FGeneration = 0;
  std::uint64_t FEngineGeneration = 0;  // the engine's own, as last followed
  bool FRemembersAnswers = true;
  bool FRemembersSegments;
  TEngineAnswerMemo FEngineAnswers;
  TKnownFormMemo FKnownForms;
  TSegmentResultMemo FSegments;
  // Buffers reused for every question.
  std::u16string FLower;
  std::u16string FApostrophes;  // a text with U+2019 sent as an apostrophe
  std::string FUtf8;
};

}  // namespace qv
