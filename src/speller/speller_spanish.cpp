#include "speller/speller_spanish.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "common/unicode.h"
#include "common/utf.h"
#include "lang/special_word_list.h"
#include "lang/word_list.h"
#include "platform/files.h"
#include "platform/module.h"
#include "speller/addendum_file.h"
#include "speller/addendum_files_list.h"
#include "speller/source_match.h"

namespace qv {

namespace {

namespace flag = word_flag;

bool Has(std::uint16_t aFlags, std::uint16_t aBits) {
  return (aFlags & aBits) != 0;
}

bool IsExamined(const TOsLWord& aWord, TQVSpellerOptions aOptions) {
  if (aWord.FClass != TOsLWord::wcWord)
    return false;
  if (Has(aWord.FFlags, flag::Abbreviation))
    return true;
  if (aWord.FLen <= 0)
    return false;
  if (Has(aWord.FFlags, flag::Punctuation | flag::Separator | flag::Symbol | flag::Other)) {
    return false;
  }
  return !(aOptions.Contains(CQvsoExcludeWordsWithNumbers) && Has(aWord.FFlags, flag::Digit));
}

// The tokenizer's words lie within their text.
std::u16string_view TextOf(const TOsLWord& aWord, std::u16string_view aText) {
  return std::u16string_view(aText.data() + aWord.FPos, static_cast<std::size_t>(aWord.FLen));
}

bool IsPiece(const TOsLWord& aWord) {
  return aWord.FClass == TOsLWord::wcWord || aWord.FClass == TOsLWord::wcSymbol;
}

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

bool HasAsciiLowerCase(std::u16string_view aText) {
  for (char16_t c : aText) {
    if (c >= u'a' && c <= u'z')
      return true;
  }
  return false;
}

// The maximal run of word and symbol pieces around one piece, and the engine's answer for
// the joined text: the same for every piece of the run, so it is worked out once.
struct TPieceRun {
  std::size_t First = 0;
  std::size_t Last = 0;
  std::optional<bool> Accepted;
};

// Word arrays up to this size stay allocated between checks.
constexpr std::size_t kKeptWordArrayLimit = 1 << 16;

}  // namespace

TSpellerSpanish::TSpellerSpanish(TOsAddendumFilesList* aAddendumFilesList)
    : FDict(std::make_unique<THunSpell>(u"en_GB", u"", u".")),
      FRemembersSegments(QV_REMEMBERS_SEGMENTS_BY_DEFAULT != 0),
      FAddendumFiles(aAddendumFilesList) {
  FSpecialWordsFile = platform::ModuleFolder() / platform::PathFromText(FDict->Lang() + u".qvsw");
}

TSpellerSpanish::TSpellerSpanish() : TSpellerSpanish(nullptr) {}

std::unique_ptr<TSpellerSpanish> TSpellerSpanish::SharingWith(const TSpellerSpanish& aOpen) {
  auto speller = std::make_unique<TSpellerSpanish>(aOpen.FAddendumFiles);
  speller->FDict = THunSpell::SharingOpen(*aOpen.FDict);
  speller->FSpecialWords = aOpen.FSpecialWords;
  speller->FSpecialWordsFile = aOpen.FSpecialWordsFile;
  speller->FRemembersSegments = aOpen.FRemembersSegments;
  return speller;
}

TSpellerSpanish::~TSpellerSpanish() = default;

bool TSpellerSpanish::Accepted(std::u16string_view aText) {
  // Most words are ASCII, whose UTF-8 form is their code units as bytes.
  if (std::all_of(aText.begin(), aText.end(), [](char16_t c) { return c < 0x80; })) {
    FUtf8Buffer.assign(aText.begin(), aText.end());
    return FDict->Check(TUtf8Text{FUtf8Buffer});
  }
  if (aText.find(u'\u2019') == std::u16string_view::npos)
    return FDict->Check(TUtf8Text{Utf16ToUtf8(aText)});
  std::u16string text(aText);
  std::replace(text.begin(), text.end(), u'\u2019', u'\'');
  return FDict->Check(TUtf8Text{Utf16ToUtf8(text)});
}

std::uint64_t TSpellerSpanish::SyncMemos() {
  if (const std::uint64_t generation = FDict->AnswersGeneration(); generation != FMemosGeneration) {
    FKnownForms.Clear();
    FSegmentResults.Clear();
    FMemosGeneration = generation;
  }
  return FMemosGeneration;
}

bool TSpellerSpanish::LearnKnownForm(std::u16string_view aWritten,
                                     const TKnownFormMemo::TKey& aKey) {
  // Opened here, as the first engine check would open it, so that the answers below belong
  // to the generation that the opening starts and the very first word is remembered too.
  FDict->Load();
  const std::uint64_t generation = SyncMemos();
  std::u16string& lower = FLowerBuffer;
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
  // Only an open dictionary's answers, and only while they still stand.
  if (FDict->RemembersAnswers() && FDict->AnswersGeneration() == generation) {
    FKnownForms.Remember(aKey, aWritten, known);
    if (lowerAnswer)
      FKnownForms.Remember(lowerKey, lower, *lowerAnswer);
  }
  return known;
}

std::int32_t TSpellerSpanish::Check(const TSegmentData& aSegment, TQVSpellerOptions aOptions,
                                    std::int32_t& aTotalWords, const TWordProc& aProc) {
  return Check(aSegment.Source(), aSegment.Target(), aOptions, aTotalWords, aProc);
}

std::int32_t TSpellerSpanish::Check(std::u16string_view aSource, std::u16string_view aTarget,
                                    TQVSpellerOptions aOptions, std::int32_t& aTotalWords,
                                    const TWordProc& aProc) {
  aTotalWords = 0;
  if (aOptions.Contains(CQvsoExcludeSegmentsWithSimilarSource) &&
      TargetMatchesSource(aSource, aTarget)) {
    return 0;
  }

  const std::uint64_t generation = SyncMemos();
  const bool remembers =
      FRemembersSegments && FDict->RemembersAnswers() && FSegmentResults.Takes(aTarget);
  TSegmentResultMemo::TResult& result = FSegmentResult;
  const std::size_t hash = remembers ? TSegmentResultMemo::HashOf(aTarget, aOptions.Byte()) : 0;
  if (remembers && FSegmentResults.Find(hash, aTarget, aOptions.Byte(), aSource, result)) {
    aTotalWords = result.TotalWords;
    TSegmentResultMemo::ForEachWord(result.Words, [&](std::u16string_view aWord) {
      FWordBuffer.assign(aWord);
      aProc(FWordBuffer);
    });
    return result.Reported;
  }

  const std::uint64_t specialWordsLoads = FSpecialWordsLoads;
  bool sourceLookedAt = false;
  result.Words.clear();
  const std::int32_t reported = CheckWords(aSource, aTarget, aOptions, aTotalWords, aProc,
                                           sourceLookedAt, remembers ? &result.Words : nullptr);
  // A result stands only while nothing it rests on changed during the check, which a
  // callback may have done; a check cut short by an exception never gets here.
  if (remembers && FDict->RemembersAnswers() && FDict->AnswersGeneration() == generation &&
      FMemosGeneration == generation && FSpecialWordsLoads == specialWordsLoads) {
    result.TotalWords = aTotalWords;
    result.Reported = reported;
    FSegmentResults.Remember(hash, aTarget, aOptions.Byte(),
                             sourceLookedAt ? std::optional(aSource) : std::nullopt, result);
  }
  return reported;
}

std::int32_t TSpellerSpanish::CheckWords(std::u16string_view aSource, std::u16string_view aTarget,
                                         TQVSpellerOptions aOptions, std::int32_t& aTotalWords,
                                         const TWordProc& aProc, bool& aSourceLookedAt,
                                         std::u16string* aRecording) {
  std::int32_t reported = 0;
  // One word list serves every check: each text replaces its array, and its buffers are
  // kept instead of being allocated again for every segment.
  constexpr TOsLWordList::TOptions kOptions{TOsLWordList::opCleanAllRTFEscapedChars,
                                            TOsLWordList::opNonBreakableApostrophes};
  if (!FWordList)
    FWordList = std::make_unique<TOsLWordList>(std::u16string_view(), kOptions, nullptr);
  FWordList->FromSegment(aTarget, kOptions, FSpecialWords.get());
  const TOsLWordArray& words = FWordList->Words();

  // The examined words with their memo keys, each found a few words ahead of its turn so
  // that its slot is on its way to the cache when it comes. Only those few are held, so a
  // huge text costs no more than its word array.
  constexpr std::size_t kPrefetchAhead = 8;
  std::array<TExaminedWord, kPrefetchAhead + 1> ahead;  // a ring
  std::size_t scanned = 0;                              // words looked at for the ring
  std::size_t queued = 0;
  std::size_t taken = 0;
  const auto queueNext = [&] {
    for (; scanned < words.size(); ++scanned) {
      const TOsLWord& w = words[scanned];
      if (!IsExamined(w, aOptions))
        continue;
      const TKnownFormMemo::TKey key = TKnownFormMemo::KeyOf(TextOf(w, aTarget));
      FKnownForms.Prefetch(key);
      ahead[queued++ % ahead.size()] = {scanned++, key};
      return;
    }
  };
  for (std::size_t k = 0; k < kPrefetchAhead; ++k)
    queueNext();

  TWholeWordFinder source(aSource);
  const auto findInSource = [&](std::u16string_view aWord) {
    aSourceLookedAt = true;
    return source.Find(aWord);
  };
  TPieceRun run;
  bool haveRun = false;
  std::size_t next = 0;  // words before this index were passed with their run

  while (taken < queued) {
    const TExaminedWord current = ahead[taken++ % ahead.size()];
    queueNext();
    const std::size_t i = current.Index;
    if (i < next)
      continue;
    const TOsLWord& w = words[i];
    ++aTotalWords;

    const std::u16string_view written = TextOf(w, aTarget);
    if (IsKnownForm(written, current.Key))
      continue;
    const std::uint16_t flags = w.FFlags;
    bool passes = false;
    std::u16string_view s = written;

    if (Has(flags, flag::Abbreviation) && !s.empty()) {
      s.remove_suffix(1);
      if (aOptions.Contains(CQvsoExcludeAbbreviations)) {
        passes = true;
      } else {
        LowerInto(s, FLowerBuffer);
        passes = Accepted(FLowerBuffer);
      }
    }

    if (!passes && Has(flags, flag::Lower) && Has(flags, flag::Capitalized | flag::Upper) &&
        aOptions.Contains(CQvsoExcludeMixedCase)) {
      const TWholeWordMatch match = findInSource(s);
      // A capitalised first word matched by the source's first word is only the
      // sentence's capital, not evidence of a name.
      passes = match.Found && !(!Has(flags, flag::Upper) && w.FPos == 0 && match.Position == 1);
    }

    const bool upperCase = (Has(flags, flag::Capitalized) && !Has(flags, flag::Lower)) ||
                           Has(flags, flag::UpperApostrophed);
    if (!passes && upperCase) {
      if (aOptions.Contains(CQvsoExcludeUppercaseWords)) {
        passes = true;
      } else if (aOptions.Contains(CQvsoExcludeUppercaseWordsInSource)) {
        passes = findInSource(s).Found;
        if (!passes && Has(flags, flag::UpperApostrophed)) {
          const std::u16string_view u = s.substr(std::min<std::size_t>(2, s.size()));
          passes = !HasAsciiLowerCase(u) && findInSource(u).Found;
        }
      }
    }

    if (!passes) {
      if (!haveRun || i < run.First || i > run.Last) {
        run = TPieceRun{};
        run.First = i;
        while (run.First > 0 && IsPiece(words[run.First - 1]))
          --run.First;
        run.Last = run.First;
        while (run.Last + 1 < words.size() && IsPiece(words[run.Last + 1]))
          ++run.Last;
        haveRun = true;
      }
      if (run.Last != i) {
        if (!run.Accepted) {
          const auto start = static_cast<std::size_t>(words[run.First].FPos);
          const auto end = static_cast<std::size_t>(words[run.Last].FPos + words[run.Last].FLen);
          run.Accepted = Accepted(aTarget.substr(start, end - start));
        }
        if (*run.Accepted) {
          passes = true;
          next = run.Last + 1;
        }
      }
    }

    if (!passes) {
      std::u16string& word = FWordBuffer;
      word.assign(s);
      if (Has(flags, flag::Abbreviation) && (word.empty() || word.back() != u'.'))
        word.push_back(u'.');
      if (aRecording != nullptr)
        TSegmentResultMemo::AppendWord(*aRecording, word);
      aProc(word);
      ++reported;
      // The callback may have changed what the memos rest on.
      SyncMemos();
    }
  }
  // A huge text's array is not kept for the speller's lifetime.
  if (words.size() > kKeptWordArrayLimit)
    FWordList.reset();
  return reported;
}

std::int32_t TSpellerSpanish::GetSuggestions(std::u16string_view aWord,
                                             TStringArray& aSuggestions) {
  const std::string utf8 = Utf16ToUtf8(aWord);
  return FDict->GetSuggestions(TUtf8Text{utf8}, aSuggestions);
}

void TSpellerSpanish::ReloadSpecialWords() {
  // Remembered segments were tokenized with the old words.
  FSegmentResults.Clear();
  ++FSpecialWordsLoads;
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
