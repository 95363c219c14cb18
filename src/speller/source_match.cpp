#include "speller/source_match.h"

#include "lang/char_class.h"

namespace qv {

namespace {

using lang::IsLetter;
using lang::IsLetterOrDigit;

std::u16string_view Trimmed(std::u16string_view aText) {
  while (!aText.empty() && aText.front() <= u' ')
    aText.remove_prefix(1);
  while (!aText.empty() && aText.back() <= u' ')
    aText.remove_suffix(1);
  return aText;
}

std::u16string_view UpToNul(std::u16string_view aText) {
  return aText.substr(0, aText.find(u'\0'));
}

bool QualifiesAt(std::u16string_view aText, std::size_t aPos, std::size_t aLength) {
  const bool startsClean = aPos == 0 || !IsLetter(aText[aPos - 1]);
  const bool endsClean = aPos + aLength == aText.size() || !IsLetter(aText[aPos + aLength]);
  return startsClean && endsClean;
}

// Searches occurrence after occurrence from aFrom on, each search starting one character
// after the start of the previous occurrence.
TWholeWordMatch Scan(std::u16string_view aWord, std::u16string_view aText, std::size_t aFrom = 0) {
  if (aWord.empty())
    return {};
  for (std::size_t pos = aText.find(aWord, aFrom); pos != std::u16string_view::npos;
       pos = aText.find(aWord, pos + 1)) {
    if (QualifiesAt(aText, pos, aWord.size()))
      return {true, static_cast<std::int32_t>(pos) + 1};
  }
  return {};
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
    if (!IsLetter(FText[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < FText.size() && IsLetter(FText[pos]))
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
  if (FText.size() < kIndexThreshold || !IsLetter(aWord.front()))
    return Scan(aWord, FText);
  if (const auto known = FAnswers.find(std::u16string(aWord)); known != FAnswers.end()) {
    return known->second;
  }
  if (!FIndexed)
    BuildIndex();
  // A qualifying occurrence of a word that begins with a letter starts a letter run of
  // the text, and that run is exactly the word's own first run of letters.
  std::size_t firstRun = 0;
  while (firstRun < aWord.size() && IsLetter(aWord[firstRun]))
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
