// The symbol spellings and their kinds.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qv {

struct TMapping {
  std::u16string_view Text;
  std::uint16_t Value;
};

// Kinds of wcSymbol (a value in the flag word; 0 for a symbol not in the table).
namespace symbol_kind {
inline constexpr std::uint16_t None = 0;
inline constexpr std::uint16_t Equal = 1;
inline constexpr std::uint16_t NotEqual = 2;
inline constexpr std::uint16_t Less = 3;
inline constexpr std::uint16_t LessOrEqual = 4;
inline constexpr std::uint16_t Greater = 5;
inline constexpr std::uint16_t GreaterOrEqual = 6;
inline constexpr std::uint16_t AlmostEqual = 7;
inline constexpr std::uint16_t Identical = 8;
inline constexpr std::uint16_t Divide = 9;
inline constexpr std::uint16_t Minus = 10;
inline constexpr std::uint16_t Not = 11;
inline constexpr std::uint16_t PlusMinus = 12;
inline constexpr std::uint16_t Infinity = 13;
inline constexpr std::uint16_t Times = 14;
inline constexpr std::uint16_t Plus = 15;
inline constexpr std::uint16_t Ellipsis = 16;
}  // namespace symbol_kind

// The 23 spellings in search order: every longer spelling stands before the
// one-character spellings that begin it.
std::span<const TMapping> SymbolSpellings();
// Those of them that begin with aFirst, in the same order.
std::span<const TMapping> SymbolSpellingsStartingWith(char16_t aFirst);

// The symbol's name as displayed ("≤" for LessOrEqual, "x" for Times); empty for None or
// an unknown kind.
std::u16string_view SymbolDisplayText(std::uint16_t aKind);

// End after the first spelling of the table that starts [aFirst, aLast) and is not longer
// than it, with its kind; or aFirst and kind None.
const char16_t* LookupSymbol(const char16_t* aFirst, const char16_t* aLast, std::uint16_t& aKind);

}  // namespace qv
