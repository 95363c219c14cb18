// Character categories of the tokenizer. Every test looks at one UTF-16 code unit; a
// surrogate belongs to none of the letter, digit, punctuation, symbol or separator
// categories. All category questions go through qv::unicode::Category.
#pragma once

#include <atomic>
#include <cstdint>

namespace qv {

// A punctuation or symbol character other than "_" and U+00B7.
bool IsBreakChar(char16_t aChar);

namespace lang {

// One bit per category; CharBits gives all of them at once from a table.
namespace char_bit {
inline constexpr std::uint32_t Digit = 1u << 0;            // 0-9 only
inline constexpr std::uint32_t Hex = 1u << 1;              // 0-9 A-F a-f
inline constexpr std::uint32_t Upper = 1u << 2;            // Lu
inline constexpr std::uint32_t Lower = 1u << 3;            // Ll
inline constexpr std::uint32_t Letter = 1u << 4;           // Lu Ll Lt Lm Lo
inline constexpr std::uint32_t LetterOrDigit = 1u << 5;    // a letter or Nd
inline constexpr std::uint32_t Punctuation = 1u << 6;      // P*
inline constexpr std::uint32_t FlagPunctuation = 1u << 7;  // P* except U+00B7
inline constexpr std::uint32_t Separator = 1u << 8;
inline constexpr std::uint32_t Symbol = 1u << 9;      // S*
inline constexpr std::uint32_t FlagOther = 1u << 10;  // none of digit, Ll, Lu, P*, separator, S*
inline constexpr std::uint32_t Break = 1u << 11;
inline constexpr std::uint32_t WhiteSpace = 1u << 12;
inline constexpr std::uint32_t DigitOrMiddleDot = 1u << 13;
// ASCII sets of the address recognisers.
inline constexpr std::uint32_t Scheme = 1u << 14;     // A-Z a-z 0-9 + - .
inline constexpr std::uint32_t Host = 1u << 15;       // A-Z a-z 0-9 ! $ & ' ( ) * + , - . ; = _ ~
inline constexpr std::uint32_t HostColon = 1u << 16;  // host or ":"
inline constexpr std::uint32_t Path = 1u << 17;       // host, ":" or "@"
inline constexpr std::uint32_t PathSlash = 1u << 18;  // path or "/"
inline constexpr std::uint32_t Query = 1u << 19;      // path, "/" or "?"
inline constexpr std::uint32_t HexColon = 1u << 20;   // hex digit or ":"
inline constexpr std::uint32_t DotOrDigit = 1u << 21;
// Single characters the recognisers search for.
inline constexpr std::uint32_t At = 1u << 22;       // "@"
inline constexpr std::uint32_t AtOrDot = 1u << 23;  // "@" or "."
inline constexpr std::uint32_t Zero = 1u << 24;     // "0"
inline constexpr int kCount = 25;
}  // namespace char_bit

namespace detail {
// The table of every code unit's bits, once it is built. The tokenizer asks about nearly
// every character of a text several times, so the lookup is inline.
extern std::atomic<const std::uint32_t*> gCharBitsTable;
const std::uint32_t* BuildCharBitsTable();
}  // namespace detail

inline std::uint32_t CharBits(char16_t c) {
  const std::uint32_t* table = detail::gCharBitsTable.load(std::memory_order_acquire);
  if (table == nullptr) [[unlikely]]
    table = detail::BuildCharBitsTable();
  return table[c];
}

inline bool Has(char16_t c, std::uint32_t bits) {
  return (CharBits(c) & bits) != 0;
}
inline bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
inline bool IsHexDigit(char16_t c) {
  return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}
inline bool IsAsciiLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
inline bool IsLetter(char16_t c) {
  return Has(c, char_bit::Letter);
}
inline bool IsLetterOrDigit(char16_t c) {
  return Has(c, char_bit::LetterOrDigit);
}
inline bool IsUpperLetter(char16_t c) {
  return Has(c, char_bit::Upper);
}
inline bool IsLowerLetter(char16_t c) {
  return Has(c, char_bit::Lower);
}
inline bool IsPunctuation(char16_t c) {
  return Has(c, char_bit::Punctuation);
}
inline bool IsSymbol(char16_t c) {
  return Has(c, char_bit::Symbol);
}
inline bool IsSeparator(char16_t c) {
  return Has(c, char_bit::Separator);
}
inline bool IsWhiteSpace(char16_t c) {
  return Has(c, char_bit::WhiteSpace);
}

}  // namespace lang
}  // namespace qv
