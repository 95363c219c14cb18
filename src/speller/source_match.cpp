#include "speller/source_match.h"

#include "lang/char_class.h"

namespace qv {

namespace {

using lang::IsLetterOrDigit;

std::u16string_view Trimmed(std::u16string_view aText) {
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

// The text is cut at its NUL on the first search: most targets need no search in their
// source at all.
TWholeWordFinder::TWholeWordFinder(std::u16string_view aText) : FText(aText) {}

void TWholeWordFinder::BuildIndex() {
  FIndexed = true;
  std::size_t pos = 0;
  while (pos < FText.size()) {
    if (!kSourceWordChar(FText[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < FText.size() && kSourceWordChar(FText[pos]))
      ++pos;
    FRunStarts[FText.substr(start, pos - start)].push_back(static_cast<std::int32_t>(start));
  }
}

TWholeWordMatch TWholeWordFinder::Find(std::u16string_view aWord) {
  if (!FCut) {
    FText = UpToNul(FText);
    FCut = true;
  }
  if (aWord.empty())
    return {};
  if (FText.size() < kIndexThreshold || !kSourceWordChar(aWord.front()))
    return Scan(aWord, FText);
  if (const auto known = FAnswers.find(std::u16string(aWord)); known != FAnswers.end()) {
    return known->second;
  }
  if (!FIndexed)
    BuildIndex();
  // A qualifying occurrence of a word that begins with a letter starts a letter run of
  // the text, and that run is exactly the word's own first run of letters.
  std::size_t firstRun = 0;
  while (firstRun < aWord.size() && kSourceWordChar(aWord[firstRun]))
    ++firstRun;
  TWholeWordMatch match;
  if (const auto runs = FRunStarts.find(aWord.substr(0, firstRun)); runs != FRunStarts.end()) {
    for (const std::int32_t start : runs->second) {
      const auto pos = static_cast<std::size_t>(start);
      if (FText.substr(pos, aWord.size()) == aWord && QualifiesAt(FText, pos, aWord.size())) {
        match = {true, start + 1};
        break;
      }
    }
  }
  FAnswers.emplace(std::u16string(aWord), match);
  return match;
}

}  // namespace qv
