// ComputeWordFlags by looping over the characters, and the same from a text index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lang/char_class.h"
#include "lang/detail/text_index.h"
#include "lang/word.h"

namespace qv::lang::detail {

inline bool IsApostrophe(char16_t c) {
  return c == u'\'' || c == 0x2019;
}

// With aMayBeRecognised, also says whether a character is a digit, punctuation that counts
// or a symbol: without one no recogniser can claim the range.
inline std::uint16_t PlainWordFlags(std::u16string_view text, std::size_t s, std::size_t e,
                                    bool apostrophes, bool* aMayBeRecognised = nullptr) {
  namespace f = word_flag;
  namespace b = char_bit;
  std::uint16_t flags = f::Hexa;
  bool allDigits = true;
  std::uint32_t recognisable = 0;
  for (std::size_t i = s; i < e; ++i) {
    const char16_t c = text[i];
    if (IsHexDigit(c))
      flags |= f::XDigit;
    else
      flags &= static_cast<std::uint16_t>(~f::Hexa);
    if (IsDigit(c)) {
      flags |= f::Digit;
      recognisable = 1;
      continue;
    }
    allDigits = false;
    const std::uint32_t bits = CharBits(c);
    recognisable |= bits & (b::FlagPunctuation | b::Symbol);
    if (bits & b::Lower)
      flags |= f::Lower;
    else if (bits & b::Upper)
      flags |= i == s ? f::Capitalized : f::Upper;
    else if (bits & b::Punctuation)
      flags |= (bits & b::FlagPunctuation) ? f::Punctuation : 0;
    else if (bits & b::Separator)
      flags |= f::Separator;
    else if (bits & b::Symbol)
      flags |= f::Symbol;
    else
      flags |= f::Other;
  }
  if (allDigits)
    flags &= static_cast<std::uint16_t>(~(f::Hexa | f::XDigit));
  if (!(flags & f::Hexa))
    flags &= static_cast<std::uint16_t>(~f::XDigit);
  if (aMayBeRecognised != nullptr)
    *aMayBeRecognised = recognisable != 0;
  if (apostrophes && e - s >= 3 && IsApostrophe(text[s + 1])) {
    bool lowerAfter = false;
    for (std::size_t i = s + 2; i < e && !lowerAfter; ++i)
      lowerAfter = IsLowerLetter(text[i]);
    if (!lowerAfter)
      flags |= f::UpperApostrophed;
  }
  return flags;
}

// The end of the run of ASCII letters at aFrom in text, and in aFlags the flags
// PlainWordFlags gives that run as a word: the common case, in one cheap pass. No
// recogniser can claim such a word, and none of its flags asks for a split.
inline std::size_t AsciiLetterRun(std::u16string_view text, std::size_t aFrom,
                                  std::uint16_t& aFlags) {
  namespace f = word_flag;
  bool lower = false;
  bool upperAfterFirst = false;
  bool allHex = true;
  std::size_t i = aFrom;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    const auto folded = static_cast<char16_t>(c | 0x20);
    if (folded < u'a' || folded > u'z')
      break;
    allHex = allHex && folded <= u'f';
    if (c == folded)
      lower = true;
    else if (i > aFrom)
      upperAfterFirst = true;
  }
  std::uint16_t flags = allHex ? static_cast<std::uint16_t>(f::Hexa | f::XDigit) : 0;
  if (lower)
    flags |= f::Lower;
  if (i > aFrom && text[aFrom] < u'a')
    flags |= f::Capitalized;
  if (upperAfterFirst)
    flags |= f::Upper;
  aFlags = flags;
  return i;
}

// AsciiLetterRun's flags for a whole word; false (and aFlags untouched) for a word that is
// not made of ASCII letters alone.
inline bool AsciiLetterWordFlags(std::u16string_view word, std::uint16_t& aFlags) {
  std::uint16_t flags = 0;
  if (word.empty() || AsciiLetterRun(word, 0, flags) != word.size())
    return false;
  aFlags = flags;
  return true;
}

inline std::uint16_t IndexedWordFlags(const TextIndex& index, std::size_t s, std::size_t e,
                                      bool apostrophes) {
  namespace f = word_flag;
  auto any = [&](CharBit bit, std::size_t from) {
    return index.Property(bit).NextSet(from, e) < e;
  };
  std::uint16_t flags = 0;
  if (s >= e)
    return 0;
  const std::u16string_view text = index.Text();
  if (IsUpperLetter(text[s]))
    flags |= f::Capitalized;
  if (any(char_bit::Upper, s + 1))
    flags |= f::Upper;
  if (any(char_bit::Lower, s))
    flags |= f::Lower;
  if (any(char_bit::Digit, s))
    flags |= f::Digit;
  if (any(char_bit::FlagPunctuation, s))
    flags |= f::Punctuation;
  if (any(char_bit::Separator, s))
    flags |= f::Separator;
  if (any(char_bit::Symbol, s))
    flags |= f::Symbol;
  if (any(char_bit::FlagOther, s))
    flags |= f::Other;
  const bool allHex = index.Property(char_bit::Hex).NextClear(s, e) == e;
  const bool allDigits = index.Property(char_bit::Digit).NextClear(s, e) == e;
  if (allHex && !allDigits)
    flags |= f::Hexa | f::XDigit;
  if (apostrophes && e - s >= 3 && IsApostrophe(text[s + 1]) && !any(char_bit::Lower, s + 2))
    flags |= f::UpperApostrophed;
  return flags;
}

}  // namespace qv::lang::detail
