/*
 * Cuts the text of a sample cell around one word. The word is located first; only when the whole
 * text might not fit does a window grow outward from it, a word at a time on both sides, until a
 * word budget is used up. Positions count UTF-16 units, so whatever is added or dropped in front
 * of the word has to shift its recorded position as well.
 */
#include "ui/word_list_sample.h"

#include <algorithm>

#include "common/unicode.h"
#include "common/whole_word.h"
#include "lang/char_class.h"

namespace qv {

namespace {

// The word characters of a sample: letters and decimal digits, as for an addendum's
// spellings (the source match's rule takes letters alone).
constexpr whole_word::TWordCharTest kSampleWordChar = lang::IsLetterOrDigit;

constexpr std::u16string_view kEllipsis = u"...";

}  // namespace

std::u16string OneLine(std::u16string_view aText) {
  std::u16string line(aText);
  std::replace_if(
      line.begin(), line.end(), [](char16_t c) { return c < u' ' || c == u'\x7F'; }, u' ');
  return line;
}

std::size_t FindSampleWord(std::u16string_view aText, std::u16string_view aWord) {
  if (aWord.empty() || aWord.size() > aText.size())
    return std::u16string_view::npos;
  const bool ignoreCase = std::none_of(aWord.begin(), aWord.end(), lang::IsUpperLetter);
  // Simple case mappings are one to one, so the lower-case copies keep every position.
  std::u16string text;
  // Both copies live outside the block below because aText and aWord become views into them and
  // are still read by the search.
  std::u16string word;
  if (ignoreCase) {
    text = unicode::ToLower(aText);
    word = unicode::ToLower(aWord);
    aText = text;
    aWord = word;
  }
  return whole_word::FindFirst<kSampleWordChar>(aWord, aText);
}

TSample BuildSample(std::u16string_view aText, std::u16string_view aWord, std::int32_t aCellWidth,
                    ITextMeasurer& aMeasurer) {
  TSample sample{std::u16string(aText), 0, 0};
  const std::size_t at = FindSampleWord(aText, aWord);
  if (at == std::u16string_view::npos)
    return sample;
  sample.HiPos = static_cast<std::int32_t>(at) + 1;
  sample.HiLen = static_cast<std::int32_t>(aWord.size());
  if (aMeasurer.TextWidth(aText) < aCellWidth - 16)
    return sample;

  const std::size_t length = aText.size();
  std::size_t left = at;
  std::size_t right = at;
  // The budget counts words on both sides together. The right edge starts at the word itself, so
  // with budget 6 and enough text the window holds three words before it, the word and two after.
  // A side that runs out of text leaves its share to the other.
  for (const int budget : {12, 10, 8, 6}) {
    left = at;
    right = at;
    int taken = 0;
    while (taken < budget && (left > 0 || right < length)) {
      while (left > 0 && !kSampleWordChar(aText[left - 1]))
        --left;
      if (left > 0) {
        while (left > 0 && kSampleWordChar(aText[left - 1]))
          --left;
        ++taken;
      }
      while (right < length && !kSampleWordChar(aText[right]))
        ++right;
      if (right < length) {
        while (right < length && kSampleWordChar(aText[right]))
          ++right;
        ++taken;
      }
    }
    // The smallest budget is accepted unmeasured, so the loop always ends with a window, even one
    // wider than the cell.
    if (budget == 6 || aMeasurer.TextWidth(aText.substr(left, right - left)) + 3 < aCellWidth - 8) {
      break;
    }
  }

  std::u16string piece(aText.substr(left, right - left));
  std::int32_t hiPos = sample.HiPos;
  if (left > 0) {
    piece.insert(0, kEllipsis);
    hiPos += static_cast<std::int32_t>(kEllipsis.size());
  }
  if (right < length)
    piece += kEllipsis;
  // With the word at offset 40 and left at 30, HiPos is 41 + 3 - 30 = 14: three dots, ten kept
  // characters, then the word.
  sample.HiPos = hiPos - static_cast<std::int32_t>(left);
  sample.Text = std::move(piece);
  return sample;
}

}  // namespace qv
