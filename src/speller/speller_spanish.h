// The target-text speller: which words of a segment's target go to the user as unknown
// words, under the exclusion options, with special words and the user's addendums.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/speller.h"
#include "speller/hunspell.h"

namespace qv {

class TOsAddendumFilesList;
class TOsLSpecialWordList;
class TOsLWordList;

class TSpellerSpanish : public IQVSpeller {
 public:
  // The engine is en_GB from the plug-in's own folder; the list of addendums may be null.
  explicit TSpellerSpanish(TOsAddendumFilesList* aAddendumFilesList);
  TSpellerSpanish();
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

  bool NoDictionary() const { return FNoDictionary; }
  THunSpell& Dict() { return *FDict; }
  const std::filesystem::path& SpecialWordsFile() const { return FSpecialWordsFile; }
  const TOsLSpecialWordList* SpecialWords() const { return FSpecialWords.get(); }

 private:
  // The engine's answer for a text, with U+2019 sent as an apostrophe.
  bool Accepted(std::u16string_view aText);
  // Whether the engine knows the word as written or in lower case; the lower-case form is
  // left in FLowerBuffer when the engine had to be asked.
  bool IsKnownForm(std::u16string_view aWritten);

  std::unique_ptr<THunSpell> FDict;
  std::unique_ptr<TOsLSpecialWordList> FSpecialWords;
  std::unique_ptr<TOsLWordList> FWordList;  // the array of the text being checked
  // Buffers reused for every examined word.
  std::u16string FLowerBuffer;
  std::string FUtf8Buffer;
  // IsKnownForm's answers by the word's code units: a project repeats its words, and a hit
  // skips the lower-casing, the conversions and the engine's own memo.
  TEngineAnswerMemo FKnownForms;
  std::string FKnownFormKey;
  std::uint64_t FKnownFormsGeneration = 0;
  std::filesystem::path FSpecialWordsFile;
  TOsAddendumFilesList* FAddendumFiles = nullptr;
  bool FNoDictionary = false;
};

}  // namespace qv
