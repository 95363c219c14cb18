/*
 * Compares a target with its source and finds words that no letter touches on either side. Short
 * texts are scanned directly; for a long one the finder sorts the text's letter runs by hash,
 * looks up the word's leading run there and then checks the whole word in place. Answers are
 * remembered in the same index, which may be lent from one finder to the next. BuildIndex resets
 * that index before its first use for a text, so earlier answers do not leak into it.
 */
#include "speller/source_match.h"

#include <algorithm>
#include <functional>

#include "lang/char_class.h"

namespace qv {

namespace {

using lang::IsLetterOrDigit;

std::u16string_view Trimmed(std::u16string_view aText) {
  // Tabs, line breaks and other control characters below the space go too, while a no-break space
  // stays.
  while (!aText.empty() && aText.front() <= u' ')
    aText.remove_prefix(1);
  while (!aText.empty() && aText.back() <= u' ')
    aText.remove_suffix(1);
  return aText;
}

using whole_word::UpToNul;

bool QualifiesAt(std::u16string_view aText, std::size_t aPos, std::size_t aLength) {
  return whole_word::IsBoundedAt<kSourceWordChar>(aText, aPos, aLength);
}

TWholeWordMatch Scan(std::u16string_view aWord, std::u16string_view aText, std::size_t aFrom = 0) {
  const std::size_t at = whole_word::FindFirst<kSourceWordChar>(aWord, aText, aFrom);
  if (at == std::u16string_view::npos)
    return {};
  // The scan counts from 0 and the match from 1, so a word at the very start has position 1.
  return {true, static_cast<std::int32_t>(at) + 1};
}

// Below this length a plain scan is as fast as building the index.
constexpr std::size_t kIndexThreshold = 512;

}  // namespace

bool TargetMatchesSource(std::u16string_view aSource, std::u16string_view aTarget) {
  const std::u16string_view source = Trimmed(aSource);
  const std::u16string_view target = Trimmed(aTarget);
  if (source == target)
    return true;
  if (source.size() != target.size())
    return false;
  for (std::size_t i = 0; i < source.size(); ++i) {
    // "A-1" matches "A 1", since neither the hyphen nor the space is a letter or digit, but not
    // "AB1", where B stands against the hyphen.
    if (source[i] != target[i] && (IsLetterOrDigit(source[i]) || IsLetterOrDigit(target[i]))) {
      return false;
    }
  }
  return true;
}

TWholeWordMatch FindWholeWord(std::u16string_view aWord, std::u16string_view aText) {
  return Scan(aWord, UpToNul(aText));
}

TWholeWordMatch FindWholeWord(std::u16string_view aWord, std::u16string_view aText,
                              std::size_t aFrom) {
  return Scan(aWord, UpToNul(aText), aFrom);
}

namespace {

std::size_t HashOf(std::u16string_view aText) {
  return std::hash<std::u16string_view>{}(aText);
}

// Storage past these sizes is not kept for the next text.
constexpr std::size_t kKeptRuns = 1 << 16;
constexpr std::size_t kKeptAnswers = 1 << 14;

}  // namespace

void TWholeWordIndex::ReleaseIfLarge() {
  // Swapping with an empty vector frees the memory, which clear() would keep.
  if (FRuns.capacity() > kKeptRuns)
    std::vector<TRun>().swap(FRuns);
  // The table, the words its offsets point into and the count go together. A table of 16384 slots
  // stays; the next size, 32768, is released.
  if (FAnswers.size() > kKeptAnswers) {
    std::vector<TAnswer>().swap(FAnswers);
    std::u16string().swap(FAnswerWords);
    FAnswerCount = 0;
  }
}

void TWholeWordIndex::Reset() {
  FRuns.clear();
  FAnswerWords.clear();
  FAnswerCount = 0;
  // Answers of earlier texts die with their stamp; only a wrapped stamp needs a sweep.
  if (++FText == 0) {
    // Without the sweep, an answer left from the stamp's earlier round could pass for one of the
    // new text. Stamp 0 is skipped because blank slots carry it.
    for (TAnswer& answer : FAnswers)
      answer.Text = 0;
    FText = 1;
  }
}

const TWholeWordMatch* TWholeWordIndex::FindAnswer(std::u16string_view aWord,
                                                   std::size_t aHash) const {
  if (FAnswers.empty())
    return nullptr;
  const std::size_t mask = FAnswers.size() - 1;
  for (std::size_t i = aHash & mask;; i = (i + 1) & mask) {
    const TAnswer& answer = FAnswers[i];
    // A slot with another text's stamp counts as free and ends the probe, just as RememberAnswer
    // treats it when it looks for a place.
    if (answer.Text != FText)
      return nullptr;
    if (answer.Hash == aHash &&
        std::u16string_view(FAnswerWords).substr(answer.Offset, answer.Length) == aWord)
      return &answer.Match;
  }
}

void TWholeWordIndex::RememberAnswer(std::u16string_view aWord, std::size_t aHash,
                                     TWholeWordMatch aMatch) {
  // At most half the slots hold live answers, so probing reaches a free one. A table of 16 takes
  // eight answers, and the ninth doubles it to 32.
  if ((FAnswerCount + 1) * 2 > FAnswers.size()) {
    std::vector<TAnswer> old = std::move(FAnswers);
    FAnswers.assign(old.empty() ? 16 : old.size() * 2, TAnswer{});
    const std::size_t mask = FAnswers.size() - 1;
    for (const TAnswer& answer : old) {
      // Answers of earlier texts are left behind here. Live ones keep their offsets, since
      // FAnswerWords is not touched.
      if (answer.Text != FText)
        continue;
      std::size_t i = answer.Hash & mask;
      while (FAnswers[i].Text == FText)
        i = (i + 1) & mask;
      FAnswers[i] = answer;
    }
  }
  const std::size_t mask = FAnswers.size() - 1;
  std::size_t i = aHash & mask;
  while (FAnswers[i].Text == FText)
    i = (i + 1) & mask;
  // The offset is the length of FAnswerWords before the word is appended, so this comes ahead of
  // the append.
  FAnswers[i] = TAnswer{aHash, FAnswerWords.size(), aWord.size(), FText, aMatch};
  FAnswerWords.append(aWord);
  ++FAnswerCount;
}

void TWholeWordFinder::BuildIndex() {
  FIndexed = true;
  FIndex->Reset();
  std::vector<TWholeWordIndex::TRun>& runs = FIndex->FRuns;
  std::size_t pos = 0;
  while (pos < FText.size()) {
    if (!kSourceWordChar(FText[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < FText.size() && kSourceWordChar(FText[pos]))
      ++pos;
    // For "ab, cd" this stores a run at 0 and one at 4, both of length 2.
    runs.push_back({HashOf(FText.substr(start, pos - start)), start, pos - start});
  }
  // By hash, and the runs of one text by place, so that a word's first hit comes first.
  std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
    return a.Hash != b.Hash ? a.Hash < b.Hash : a.Start < b.Start;
  });
}

TWholeWordMatch TWholeWordFinder::Find(std::u16string_view aWord) {
  if (!FCut) {
    // The cut comes before the length test and the indexing, so both see the text only up to its
    // first NUL.
    FText = UpToNul(FText);
    FCut = true;
  }
  if (aWord.empty())
    return {};
  // The index holds letter runs alone, so a word that starts with something else, such as a digit,
  // has to be scanned for.
  if (FText.size() < kIndexThreshold || !kSourceWordChar(aWord.front()))
    return Scan(aWord, FText);
  if (!FIndexed)
    BuildIndex();
  const std::size_t wordHash = HashOf(aWord);
  if (const TWholeWordMatch* known = FIndex->FindAnswer(aWord, wordHash))
    return *known;
  // A qualifying occurrence of a word that begins with a letter starts a letter run of
  // the text, and that run is exactly the word's own first run of letters.
  std::size_t firstRun = 0;
  while (firstRun < aWord.size() && kSourceWordChar(aWord[firstRun]))
    ++firstRun;
  const std::u16string_view lead = aWord.substr(0, firstRun);
  const std::size_t leadHash = HashOf(lead);
  const std::vector<TWholeWordIndex::TRun>& runs = FIndex->FRuns;
  auto run = std::lower_bound(runs.begin(), runs.end(), leadHash,
                              [](const auto& a, std::size_t hash) { return a.Hash < hash; });
  TWholeWordMatch match;
  for (; run != runs.end() && run->Hash == leadHash; ++run) {
    // Different runs can share a hash, so the length and the letters are compared as well.
    if (run->Length != firstRun || FText.substr(run->Start, firstRun) != lead)
      continue;
    // Near the end of the text substr gives a shorter piece, which then compares unequal. The
    // bounds test rejects a word whose last letter run goes on in the text.
    if (FText.substr(run->Start, aWord.size()) == aWord &&
        QualifiesAt(FText, run->Start, aWord.size())) {
      match = {true, static_cast<std::int32_t>(run->Start) + 1};
      break;
    }
  }
  // A miss is remembered too, so asking again for an absent word does not repeat the search.
  FIndex->RememberAnswer(aWord, wordHash, match);
  return match;
}

}  // namespace qv
