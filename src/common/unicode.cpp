/*
 * Looks up the category or case mapping of one UTF-16 code unit in two-stage tables; the string
 * forms map a copy unit by unit, so its length never changes.
 */
#include "common/unicode.h"

#include "common/unicode_tables.h"

namespace qv::unicode {

namespace {

template <typename T>
T Lookup(const std::uint8_t (&stage1)[256], const T (*stage2)[256], char16_t c) {
  // U+0416 reads stage1[0x04] for the block, then entry 0x16 of that block.
  return stage2[stage1[c >> 8]][c & 0xFF];
}

}  // namespace

GeneralCategory Category(char16_t c) {
  if (c < 0x100) {
    switch (c) {
      case 0x00A7:
      case 0x00B6:
        return GeneralCategory::So;
      case 0x00AA:
      case 0x00BA:
        return GeneralCategory::Ll;
      case 0x00AD:
        return GeneralCategory::Pd;
      default:
        break;
    }
  }
  return static_cast<GeneralCategory>(Lookup(detail::kCategoryStage1, detail::kCategoryStage2, c));
}

char16_t ToLower(char16_t c) {
  return static_cast<char16_t>(c + Lookup(detail::kLowerStage1, detail::kLowerStage2, c));
}

char16_t ToUpper(char16_t c) {
  // The sum may pass 16 bits and the cast wraps it: for "a", 0x0061 + 0xFFE0 = 0x10041, which
  // becomes 0x0041, "A".
  return static_cast<char16_t>(c + Lookup(detail::kUpperStage1, detail::kUpperStage2, c));
}

std::u16string ToLower(std::u16string_view text) {
  std::u16string result(text);
  for (char16_t& c : result)
    c = ToLower(c);
  return result;
}

std::u16string ToUpper(std::u16string_view text) {
  std::u16string result(text);
  for (char16_t& c : result)
    c = ToUpper(c);
  return result;
}

}  // namespace qv::unicode
