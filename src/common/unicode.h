// Character properties of the Basic Multilingual Plane: general category and the
// locale-independent simple case mappings. The tables are generated from Unicode's
// UnicodeData.txt (data/unicode/generate_unicode_tables.cpp) and are the same on every
// build, so a word is classified alike everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::unicode {

// The order is fixed: the generated tables store these values.
enum class GeneralCategory : std::uint8_t {
  Lu,
  Ll,
  Lt,
  Lm,
  Lo,
  Mn,
  Mc,
  Me,
  Nd,
  Nl,
  No,
  Pc,
  Pd,
  Ps,
  Pe,
  Pi,
  Pf,
  Po,
  Sm,
  Sc,
  Sk,
  So,
  Zs,
  Zl,
  Zp,
  Cc,
  Cf,
  Cs,
  Co,
  Cn,
};

inline constexpr int kGeneralCategoryCount = 30;

// Two-letter abbreviation as UnicodeData.txt spells it ("Lu", "Nd", ...).
constexpr std::string_view CategoryName(GeneralCategory category) {
  constexpr std::string_view kNames[kGeneralCategoryCount] = {
      "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps", "Pe",
      "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn",
  };
  return kNames[static_cast<int>(category)];
}

// The general category as this system's platform reports it: current Unicode data,
// except that U+00A7 and U+00B6 are symbols (So), U+00AA and U+00BA lower-case letters
// (Ll) and U+00AD dash punctuation (Pd). Every category question goes through here.
GeneralCategory Category(char16_t c);

// Simple one-to-one mappings (no special casing: U+00DF stays U+00DF).
char16_t ToLower(char16_t c);
char16_t ToUpper(char16_t c);
std::u16string ToLower(std::u16string_view text);
std::u16string ToUpper(std::u16string_view text);

inline bool IsLetterCategory(GeneralCategory g) {
  return g <= GeneralCategory::Lo;
}

}  // namespace qv::unicode
