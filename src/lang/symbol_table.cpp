/*
 * Recognizes symbols at the start of a text and turns them into kinds, and kinds back into display
 * text. The spellings are written once in search order; a copy grouped by first character is
 * computed from them at compile time. LookupSymbol takes the group for the text's first character
 * and accepts the first spelling that fits, so the order within a group decides the result.
 */
#include "lang/symbol_table.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

namespace k = symbol_kind;

constexpr std::array<TMapping, 23> kSpellings = {{
    {u"...", k::Ellipsis},
    {u"<>", k::NotEqual},
    {u"<=", k::LessOrEqual},
    {u">=", k::GreaterOrEqual},
    {u"==", k::Equal},
    {u"=", k::Equal},
    {u"<", k::Less},
    {u">", k::Greater},
    {u"\u2260", k::NotEqual},
    {u"\u2264", k::LessOrEqual},
    {u"\u2265", k::GreaterOrEqual},
    {u"\u2248", k::AlmostEqual},
    {u"\u2261", k::Identical},
    {u"/", k::Divide},
    {u"\u2215", k::Divide},
    {u"\u00F7", k::Divide},
    {u"-", k::Minus},
    {u"\u2212", k::Minus},
    {u"\u2310", k::Not},
    {u"\u00B1", k::PlusMinus},
    {u"\u221E", k::Infinity},
    {u"*", k::Times},
    {u"+", k::Plus},
}};

// The spellings ordered by first character, in search order among those that share it:
// only those can begin a text together, so a look-up reads just the few that begin with
// the text's first character instead of walking the whole table.
constexpr std::array<TMapping, kSpellings.size()> ByFirstCharacter() {
  std::array<TMapping, kSpellings.size()> sorted = kSpellings;
  // The strict comparison never swaps spellings with the same first character, so "<>", "<=" and
  // "<" keep that order.
  for (std::size_t i = 1; i < sorted.size(); ++i) {  // insertion sort: stable
    for (std::size_t j = i; j > 0 && sorted[j].Text[0] < sorted[j - 1].Text[0]; --j) {
      const TMapping t = sorted[j];
      sorted[j] = sorted[j - 1];
      sorted[j - 1] = t;
    }
  }
  return sorted;
}

constexpr std::array<TMapping, kSpellings.size()> kByFirstCharacter = ByFirstCharacter();

constexpr std::array<std::u16string_view, 17> kDisplayTexts = {
    u"",  u"=", u"\u2260", u"<",      u"\u2264", u">", u"\u2265", u"\u2248", u"\u2261",
    u"/", u"-", u"\u2310", u"\u00B1", u"\u221E", u"x", u"+",      u"\u2026",
};

}  // namespace

std::span<const TMapping> SymbolSpellings() {
  return kSpellings;
}

std::span<const TMapping> SymbolSpellingsStartingWith(char16_t aFirst) {
  // If no spelling begins with aFirst, this lands on a greater one or the end, the loop below does
  // not run, and the span is empty.
  const auto first =
      std::lower_bound(kByFirstCharacter.begin(), kByFirstCharacter.end(), aFirst,
                       [](const TMapping& mapping, char16_t c) { return mapping.Text[0] < c; });
  auto last = first;
  while (last != kByFirstCharacter.end() && last->Text[0] == aFirst)
    ++last;
  return {first, last};
}

std::u16string_view SymbolDisplayText(std::uint16_t aKind) {
  return aKind < kDisplayTexts.size() ? kDisplayTexts[aKind] : std::u16string_view();
}

const char16_t* LookupSymbol(const char16_t* aFirst, const char16_t* aLast, std::uint16_t& aKind) {
  const std::u16string_view range(aFirst, static_cast<std::size_t>(aLast - aFirst));
  if (range.empty()) {
    aKind = k::None;
    return aFirst;
  }
  // For "<=5" the candidates are "<>", "<=" and "<"; the second fits and the result is aFirst + 2.
  // For ".." the only candidate, "...", is longer than the range, so the kind is None.
  for (const TMapping& mapping : SymbolSpellingsStartingWith(range.front())) {
    if (range.starts_with(mapping.Text)) {
      aKind = mapping.Value;
      return aFirst + mapping.Text.size();
    }
  }
  aKind = k::None;
  return aFirst;
}

}  // namespace qv
