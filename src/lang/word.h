// One token of a segment text, its classes, flags and kinds.
#pragma once

#include <cstdint>

namespace qv {

// A plain value: the word's text is the substring [FPos, FPos + FLen) of the segment text
// that was tokenized; the word keeps no copy of it, nor a link to its list (the array that
// holds it is reached only through the list). Huge texts hold one record per piece of
// text, so the record holds what a reader needs and no more.
struct TOsLWord {
  // Stored in 8 bits; the numeric values are fixed.
  enum TWordClass : std::uint8_t {
    wcUnknown,  // never produced by the tokenizer
    wcWhiteSpace,
    wcWord,
    wcTag,
    wcNumber,
    wcSymbol,
    wcPunctuation,
    wcOther,
  };

  std::int32_t FPos = 0;
  std::int32_t FLen = 0;
  TWordClass FClass = wcUnknown;
  std::uint16_t FFlags = 0;  // meaning depends on FClass
  std::uint16_t FExtraFlags = 0;
};
static_assert(sizeof(TOsLWord) == 16);

// Flags of wcWord and wcNumber.
namespace word_flag {
inline constexpr std::uint16_t Capitalized = 0x0001;
inline constexpr std::uint16_t Upper = 0x0002;
inline constexpr std::uint16_t Lower = 0x0004;
inline constexpr std::uint16_t Digit = 0x0008;
inline constexpr std::uint16_t XDigit = 0x0010;
inline constexpr std::uint16_t Punctuation = 0x0020;
inline constexpr std::uint16_t Separator = 0x0040;
inline constexpr std::uint16_t Symbol = 0x0080;
inline constexpr std::uint16_t Hexa = 0x0100;
inline constexpr std::uint16_t Abbreviation = 0x0200;
inline constexpr std::uint16_t UpperApostrophed = 0x0400;
inline constexpr std::uint16_t Other = 0x0800;
// A word of more than one character with any of these can be split further.
inline constexpr std::uint16_t Splittable = Punctuation | Separator | Symbol | Other;
}  // namespace word_flag

// Flags of wcWhiteSpace.
namespace white_space_flag {
inline constexpr std::uint16_t Space = 0x0001;
inline constexpr std::uint16_t Tab = 0x0002;
inline constexpr std::uint16_t NewLine = 0x0004;
inline constexpr std::uint16_t Other = 0x0008;
}  // namespace white_space_flag

// Kinds of wcOther (a value, not bits).
namespace other_kind {
inline constexpr std::uint16_t IPv4 = 1;
inline constexpr std::uint16_t URI = 2;
inline constexpr std::uint16_t Version = 3;
inline constexpr std::uint16_t FileName = 4;
inline constexpr std::uint16_t Extension = 5;
inline constexpr std::uint16_t XMLEntity = 6;
inline constexpr std::uint16_t Country = 101;
inline constexpr std::uint16_t Region = 102;
inline constexpr std::uint16_t City = 103;
inline constexpr std::uint16_t Acronym = 104;
inline constexpr std::uint16_t Name = 105;
inline constexpr std::uint16_t Organisation = 106;
inline constexpr std::uint16_t Product = 107;
}  // namespace other_kind

// Extra flags.
namespace extra_flag {
inline constexpr std::uint16_t ParagraphEnd = 0x0001;
}  // namespace extra_flag

}  // namespace qv
