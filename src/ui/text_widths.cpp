/*
 * Pure integer arithmetic for sizing columns and labels, with no state and no measuring of its
 * own.
 */
#include "ui/text_widths.h"

#include <algorithm>

namespace qv {

std::int32_t FontScaledWidth(std::int32_t aDesignWidth, std::int32_t aSampleWidth,
                             std::int32_t aDesignSampleWidth, std::int32_t aDpi) {
  // Multiplied in 64 bits before dividing; this quotient drops its fraction, whereas the one below
  // rounds up so text is not clipped. With width 100, samples 331 and 300 at 96 DPI, scaled is
  // 100, grown is 33399 / 300 = 111, and 111 is returned.
  const auto scaled =
      static_cast<std::int32_t>(static_cast<std::int64_t>(aDesignWidth) * aDpi / 96);
  if (aDesignSampleWidth <= 0 || aSampleWidth <= 0)
    return scaled;
  const auto grown = static_cast<std::int32_t>(
      (static_cast<std::int64_t>(aDesignWidth) * aSampleWidth + aDesignSampleWidth - 1) /
      aDesignSampleWidth);
  return std::max(scaled, grown);
}

std::int32_t DecimalDigits(std::int64_t aValue) {
  std::int32_t digits = 1;
  for (std::int64_t rest = std::max<std::int64_t>(aValue, 0); rest >= 10; rest /= 10)
    ++digits;
  return digits;
}

char16_t WidestDigit(const std::array<std::int32_t, 10>& aDigitWidths) {
  const auto widest = std::max_element(aDigitWidths.begin(), aDigitWidths.end());
  return static_cast<char16_t>(u'0' + (widest - aDigitWidths.begin()));
}

std::u16string WidestNumber(std::int32_t aDigits, char16_t aWidestDigit) {
  return std::u16string(static_cast<std::size_t>(std::max(aDigits, 1)), aWidestDigit);
}

}  // namespace qv
