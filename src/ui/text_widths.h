// Widths that hold text, worked out from measurements in the font that shows it, so that
// they follow the font size and the DPI. Widths are designed in pixels at 96 DPI for the
// design font (Tahoma 8, the form's own); a font whose letters run wider widens them alike.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The letters whose width compares a font with the design font.
inline constexpr std::u16string_view kFontWidthSample =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// aDesignWidth for a font whose sample measures aSampleWidth where the design font's
// measures aDesignSampleWidth (both in pixels): grown in that proportion, and never less
// than aDesignWidth scaled to aDpi.
std::int32_t FontScaledWidth(std::int32_t aDesignWidth, std::int32_t aSampleWidth,
                             std::int32_t aDesignSampleWidth, std::int32_t aDpi);

// The digits of a number in decimal (1 for 0; a negative number counts as 0).
std::int32_t DecimalDigits(std::int64_t aValue);

// The digit the font draws widest, from the widths of "0" to "9" (the first of equals).
char16_t WidestDigit(const std::array<std::int32_t, 10>& aDigitWidths);

// A number of aDigits digits as wide as any in the font: its widest digit repeated.
std::u16string WidestNumber(std::int32_t aDigits, char16_t aWidestDigit);

}  // namespace qv
