// The target-text speller: which words of a segment's target go to the user as unknown
// words, under the exclusion options, with special words and the user's addendums.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/speller.h"
#include "speller/hunspell.h"
#include "speller/segment_result_memo.h"
#include "speller/source_match.h"
#include "speller/speller_cache.h"

namespace qv {

class TOsAddendumFilesList;
class TOsLSpecialWordList;
class TOsLWordList;

class TSpellerSpanish : public IQVSpeller {
 public:
  // The engine is en_GB from the plug-in's own folder; the list of addendums may be null.
  explicit TSpellerSpanish(TOsAddendumFilesList* aAddendumFilesList);
  TSpellerSpanish();
  // A speller for another thread that checks through aOpen's open dictionary and its special
  // words (both only read while words are checked), with memos of its own. aOpen must
  // outlive it and keep its dictionary and special words as they are meanwhile.
  static std::unique_ptr<TSpellerSpanish> SharingWith(const TSpellerSpanish& aOpen);
  ~TSpellerSpanish() override;
  TSpellerSpanish(const TSpellerSpanish&) = delete;
  TSpellerSpanish& operator=(const TSpellerSpanish&) = delete;

  bool Enabled() override { return !NoDictionary(); }
  std::int32_t Check(const TSegmentData& aSegment, TQVSpellerOptions aOptions,
                     std::int32_t& aTotalWords, const TWordProc& aProc) override;
  std::int32_t Check(std::u16string_view aSource, std::u16string_view aTarget,
                     TQVSpellerOptions aOptions, std::int32_t& aTotalWords, const TWordProc& aProc);
  std::int32_t GetSuggestions(std::u16string_view aWord, TStringArray& aSuggestions) override;
  void ReloadSpecialWords() override;

  // Whether whole results of repeated segments are remembered (the build's default: on
  // where the look-ups cost less than the tokenizing they save). Off forgets them.
  bool RemembersSegments() const { return FCache.RemembersSegments(); }
  void SetRemembersSegments(bool aValue) { FCache.SetRemembersSegments(aValue); }
  // Whether the engine's answers are remembered at all (on by default). Off shows that
  // remembering changes no answer.
  bool RemembersAnswers() const { return FCache.RemembersAnswers(); }
  void SetRemembersAnswers(bool aValue) { FCache.SetRemembersAnswers(aValue); }

  bool NoDictionary() const { return FNoDictionary; }
  THunSpell& Dict() { return *FDict; }
  const std::filesystem::path& SpecialWordsFile() const { return FSpecialWordsFile; }
  const TOsLSpecialWordList* SpecialWords() const { return FSpecialWords.get(); }

 private:
  // The walk over the words of one target.
  std::int32_t CheckWords(std::u16string_view aSource, std::u16string_view aTarget,
                          TQVSpellerOptions aOptions, std::int32_t& aTotalWords,
                          const TWordProc& aProc, bool& aSourceLookedAt,
                          std::u16string* aRecording);

  std::unique_ptr<THunSpell> FDict;
  // Shared, read-only, with the spellers of other threads (SharingWith).
  std::shared_ptr<TOsLSpecialWordList> FSpecialWords;
  std::unique_ptr<TOsLWordList> FWordList;  // the array of the text being checked
  // Every answer remembered in front of the engine, with its one generation.
  TSpellerCache FCache;
  // Buffers reused for every check.
  std::u16string FWordBuffer;
  TWholeWordIndex FSourceIndex;
  TSegmentResultMemo::TResult FSegmentResult;
  std::filesystem::path FSpecialWordsFile;
  TOsAddendumFilesList* FAddendumFiles = nullptr;
  bool FNoDictionary = false;
};

}  // namespace qv
