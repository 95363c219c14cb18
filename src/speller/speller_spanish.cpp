#include "speller/speller_spanish.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "common/utf.h"
#include "lang/special_word_list.h"
#include "lang/word_list.h"
#include "platform/files.h"
#include "platform/module.h"
#include "speller/addendum_file.h"
#include "speller/addendum_files_list.h"
#include "speller/source_match.h"
#include "speller/word_verdict.h"

namespace qv {

namespace {

// The tokenizer's words lie within their text.
std::u16string_view TextOf(const TOsLWord& aWord, std::u16string_view aText) {
  return std::u16string_view(aText.data() + aWord.FPos, static_cast<std::size_t>(aWord.FLen));
}

// The maximal run of word and symbol pieces around a word, found once for all its pieces,
// and the engine's answer for its joined text, asked once per generation of the cache.
class TPieceRuns {
 public:
  TPieceRuns(const TOsLWordArray& aWords, std::u16string_view aText)
      : FWords(aWords), FText(aText) {}

  TRunAnswer Answer(std::size_t aIndex, TSpellerCache& aCache) {
    if (!FFound || aIndex < FFirst || aIndex > FLast) {
      FFirst = aIndex;
      while (FFirst > 0 && IsRunPiece(FWords[FFirst - 1]))
        --FFirst;
      FLast = FFirst;
      while (FLast + 1 < FWords.size() && IsRunPiece(FWords[FLast + 1]))
        ++FLast;
      FJoined = TRunAnswer::Unasked;
      FFound = true;
    }
    if (FLast == aIndex)
      return TRunAnswer::Alone;
    if (const std::uint64_t generation = aCache.Generation(); generation != FJoinedGeneration) {
      FJoined = TRunAnswer::Unasked;
      FJoinedGeneration = generation;
    }
    if (FJoined == TRunAnswer::Unasked) {
      const auto start = static_cast<std::size_t>(FWords[FFirst].FPos);
      const auto end = static_cast<std::size_t>(FWords[FLast].FPos + FWords[FLast].FLen);
      FJoined = aCache.Accepted(FText.substr(start, end - start)) ? TRunAnswer::Accepted
                                                                  : TRunAnswer::Rejected;
    }
    return FJoined;
  }
  // The last piece of the run that Answer last looked at.
  std::size_t Last() const { return FLast; }

 private:
  const TOsLWordArray& FWords;
  std::u16string_view FText;
  bool FFound = false;
  std::size_t FFirst = 0;
  std::size_t FLast = 0;
  TRunAnswer FJoined = TRunAnswer::Unasked;  // the joined run's answer
  std::uint64_t FJoinedGeneration = 0;
};

// Word arrays up to this size stay allocated between checks.
constexpr std::size_t kKeptWordArrayLimit = 1 << 16;

}  // namespace

TSpellerSpanish::TSpellerSpanish(TOsAddendumFilesList* aAddendumFilesList)
    : FDict(std::make_unique<THunSpell>(u"en_GB", u"", u".")),
      FCache(*FDict),
      FAddendumFiles(aAddendumFilesList) {
  FSpecialWordsFile = platform::ModuleFolder() / platform::PathFromText(FDict->Lang() + u".qvsw");
}

TSpellerSpanish::TSpellerSpanish() : TSpellerSpanish(nullptr) {}

std::unique_ptr<TSpellerSpanish> TSpellerSpanish::SharingWith(const TSpellerSpanish& aOpen) {
  auto speller = std::make_unique<TSpellerSpanish>(aOpen.FAddendumFiles);
  // In place: the speller's cache refers to its engine.
  speller->FDict->ShareOpen(*aOpen.FDict);
  speller->FSpecialWords = aOpen.FSpecialWords;
  speller->FSpecialWordsFile = aOpen.FSpecialWordsFile;
  speller->FCache.SetRemembersAnswers(aOpen.FCache.RemembersAnswers());
  speller->FCache.SetRemembersSegments(aOpen.FCache.RemembersSegments());
  return speller;
}

TSpellerSpanish::~TSpellerSpanish() = default;

std::int32_t TSpellerSpanish::Check(const TSegmentData& aSegment, TQVSpellerOptions aOptions,
                                    std::int32_t& aTotalWords, const TWordProc& aProc) {
  return Check(aSegment.Source(), aSegment.Target(), aOptions, aTotalWords, aProc);
}

std::int32_t TSpellerSpanish::Check(std::u16string_view aSource, std::u16string_view aTarget,
                                    TQVSpellerOptions aOptions, std::int32_t& aTotalWords,
                                    const TWordProc& aProc) {
  aTotalWords = 0;
  if (SegmentExcluded(aSource, aTarget, aOptions))
    return 0;

  const std::uint64_t generation = FCache.Generation();
  const bool remembers = FCache.TakesSegment(aTarget);
  TSegmentResultMemo::TResult& result = FSegmentResult;
  const std::size_t hash = remembers ? TSegmentResultMemo::HashOf(aTarget, aOptions.Byte()) : 0;
  if (remembers && FCache.FindSegment(hash, aTarget, aOptions.Byte(), aSource, result)) {
    aTotalWords = result.TotalWords;
    TSegmentResultMemo::ForEachWord(result.Words, [&](std::u16string_view aWord) {
      FWordBuffer.assign(aWord);
      aProc(FWordBuffer);
    });
    return result.Reported;
  }

  bool sourceLookedAt = false;
  result.Words.clear();
  const std::int32_t reported = CheckWords(aSource, aTarget, aOptions, aTotalWords, aProc,
                                           sourceLookedAt, remembers ? &result.Words : nullptr);
  // A check cut short by an exception never gets here; one during which a callback changed
  // what it rests on is not kept (the generation moved).
  if (remembers) {
    result.TotalWords = aTotalWords;
    result.Reported = reported;
    FCache.RememberSegment(generation, hash, aTarget, aOptions.Byte(),
                           sourceLookedAt ? std::optional(aSource) : std::nullopt, result);
  }
  return reported;
}

std::int32_t TSpellerSpanish::CheckWords(std::u16string_view aSource, std::u16string_view aTarget,
                                         TQVSpellerOptions aOptions, std::int32_t& aTotalWords,
                                         const TWordProc& aProc, bool& aSourceLookedAt,
                                         std::u16string* aRecording) {
  // One word list serves every check: each text replaces its array, and its buffers are
  // kept instead of being allocated again for every segment.
  constexpr TOsLWordList::TOptions kOptions{TOsLWordList::opCleanAllRTFEscapedChars,
                                            TOsLWordList::opNonBreakableApostrophes};
  if (!FWordList)
    FWordList = std::make_unique<TOsLWordList>(std::u16string_view(), kOptions, nullptr);
  FWordList->FromSegment(aTarget, kOptions, FSpecialWords.get());
  const TOsLWordArray& words = FWordList->Words();

  TWholeWordFinder source(aSource, FSourceIndex);
  TPieceRuns runs(words, aTarget);
  std::int32_t reported = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const TOsLWord& w = words[i];
    if (!IsExamined(w, aOptions))
      continue;
    ++aTotalWords;

    // The answers the verdict asks for, from the cache or the engine.
    const TWordToDecide word{TextOf(w, aTarget), w.FFlags, w.FPos == 0};
    TEngineAnswers answers;
    TWordVerdict verdict;
    for (;;) {
      verdict = DecideWord(word, aOptions, source, answers);
      aSourceLookedAt = aSourceLookedAt || verdict.LookedAtSource;
      if (verdict.Kind != TWordVerdict::Ask)
        break;
      switch (verdict.Question) {
        case TWordVerdict::KnownForm:
          answers.KnownForm = FCache.KnownForm(word.Written, TKnownFormMemo::KeyOf(word.Written));
          break;
        case TWordVerdict::Abbreviation:
          answers.Abbreviation = FCache.AcceptedInLowerCase(AbbreviationStem(word));
          break;
        case TWordVerdict::Run:
          answers.Run = runs.Answer(i, FCache);
          break;
        case TWordVerdict::None:
          break;
      }
    }

    if (verdict.Kind == TWordVerdict::PassRun) {
      i = runs.Last();  // the run's other pieces pass with it, uncounted
    } else if (verdict.Kind == TWordVerdict::Report) {
      std::u16string& reportedWord = FWordBuffer;
      ReportedWord(word, reportedWord);
      if (aRecording != nullptr)
        TSegmentResultMemo::AppendWord(*aRecording, reportedWord);
      aProc(reportedWord);
      ++reported;
      // The callback may have changed what the answers rest on.
      FCache.Generation();
    }
  }
  // A huge text's array is not kept for the speller's lifetime.
  if (words.size() > kKeptWordArrayLimit)
    FWordList.reset();
  FSourceIndex.ReleaseIfLarge();
  return reported;
}

std::int32_t TSpellerSpanish::GetSuggestions(std::u16string_view aWord,
                                             TStringArray& aSuggestions) {
  const std::string utf8 = Utf16ToUtf8(aWord);
  return FDict->GetSuggestions(TUtf8Text{utf8}, aSuggestions);
}

void TSpellerSpanish::ReloadSpecialWords() {
  // Remembered segments were tokenized with the old words.
  FCache.Invalidate();
  FSpecialWords.reset();
  FSpecialWords = std::make_shared<TOsLSpecialWordList>(FSpecialWordsFile);
  if (FAddendumFiles == nullptr)
    return;
  for (std::int32_t i = 0; i < FAddendumFiles->AddendumCount(); ++i) {
    const TOsAddendumFile* addendum = FAddendumFiles->GetAddendum(i);
    if (addendum == nullptr || !addendum->IsActive())
      continue;
    const std::filesystem::path file = platform::PathFromText(addendum->FileName());
    // A file past the stored-file limit is damaged, not a word list to hold in memory.
    std::error_code error;
    if (platform::FileExists(file) &&
        std::filesystem::file_size(file, error) <= platform::kStoredFileSizeLimit && !error)
      FSpecialWords->LoadFromFile(file, true);
  }
}

}  // namespace qv
