/*
 * Parses a bounded decimal option value, giving nothing for malformed or out-of-range text.
 */
#include "tools/qvspell/cli_args.h"

namespace qv::tools {

std::optional<std::uint32_t> ParseDecimal(const std::u16string& aText, std::uint32_t aMin,
                                          std::uint32_t aMax) {
  // Nine digits reach at most 999,999,999, so the 32-bit value below cannot overflow.
  if (aText.empty() || aText.size() > 9)
    return std::nullopt;
  std::uint32_t value = 0;
  for (char16_t c : aText) {
    if (c < u'0' || c > u'9')
      return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - u'0');
  }
  if (value < aMin || value > aMax)
    return std::nullopt;
  return value;
}

}  // namespace qv::tools
