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
#include "speller/known_form_memo.h"
#include "speller/segment_result_memo.h"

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
  bool RemembersSegments() const { return FRemembersSegments; }
  void SetRemembersSegments(bool aValue) {
    FRemembersSegments = aValue;
    FSegmentResults.Clear();
  }

  bool NoDictionary() const { return FNoDictionary; }
  THunSpell& Dict() { return *FDict; }
  const std::filesystem::path& SpecialWordsFile() const { return FSpecialWordsFile; }
  const TOsLSpecialWordList* SpecialWords() const { return FSpecialWords.get(); }

 private:
  struct TExaminedWord {
    std::size_t Index = 0;  // in the word array
    TKnownFormMemo::TKey Key;
  };

  // The engine's answer for a text, with U+2019 sent as an apostrophe.
  bool Accepted(std::u16string_view aText);
  // Whether the engine knows the word as written or in lower case.
  bool IsKnownForm(std::u16string_view aWritten, const TKnownFormMemo::TKey& aKey) {
    if (const std::optional<bool> known = FKnownForms.Find(aKey, aWritten))
      return *known;
    return LearnKnownForm(aWritten, aKey);
  }
  bool LearnKnownForm(std::u16string_view aWritten, const TKnownFormMemo::TKey& aKey);
  // The engine's answers generation that the memos belong to; they start afresh when it
  // has moved.
  std::uint64_t SyncMemos();
  // The walk over the words of one target.
  std::int32_t CheckWords(std::u16string_view aSource, std::u16string_view aTarget,
                          TQVSpellerOptions aOptions, std::int32_t& aTotalWords,
                          const TWordProc& aProc, bool& aSourceLookedAt,
                          std::u16string* aRecording);

  std::unique_ptr<THunSpell> FDict;
  std::shared_ptr<TOsLSpecialWordList> FSpecialWords;
  std::uint64_t FSpecialWordsLoads = 0;     // moves with every ReloadSpecialWords
  std::unique_ptr<TOsLWordList> FWordList;  // the array of the text being checked
  // Buffers reused for every check.
  std::u16string FLowerBuffer;
  std::u16string FWordBuffer;
  std::string FUtf8Buffer;
  TSegmentResultMemo::TResult FSegmentResult;
  // IsKnownForm's answers by the word's code units: a project repeats its words, and a hit
  // skips the lower-casing, the conversions and the engine's own memo.
  TKnownFormMemo FKnownForms;
  // Whole results of repeated segments. Both memos belong to one generation of the
  // engine's answers; the segments also to one loading of the special words.
  TSegmentResultMemo FSegmentResults;
  std::uint64_t FMemosGeneration = 0;
  bool FRemembersSegments;
  std::filesystem::path FSpecialWordsFile;
  TOsAddendumFilesList* FAddendumFiles = nullptr;
  bool FNoDictionary = false;
};

}  // namespace qv
