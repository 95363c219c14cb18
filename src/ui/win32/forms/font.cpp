/*
 * Makes GDI fonts from a face and a size and measures text in them so that widths can be compared.
 * Fonts are built in CreateFontFromSpec, and widths come from MeasureText, which the sample and
 * digit helpers call. Those helpers hand plain numbers to the arithmetic of ui/text_widths.h.
 */
#include "ui/win32/forms/font.h"

#include <algorithm>
#include <array>
#include <cwchar>

#include "ui/text_widths.h"

namespace qv::forms {

UniqueFont CreateFontByName(std::wstring_view aFaceName, int aPoints, int aDpi) {
  TFontSpec spec;
  spec.Face = aFaceName;
  spec.Points = aPoints;
  return CreateFontFromSpec(spec, aDpi);
}

UniqueFont CreateFontFromSpec(const TFontSpec& aSpec, int aDpi) {
  const std::wstring_view aFaceName = aSpec.Face;
  // A positive Pixels wins over Points. At 144 DPI, 12 pixels give a height of -18 and 8 points
  // give -16.
  LOGFONTW font{};
  // Negative heights ask for the character height without internal leading.
  font.lfHeight =
      aSpec.Pixels > 0 ? -MulDiv(aSpec.Pixels, aDpi, 96) : -MulDiv(aSpec.Points, aDpi, 72);
  font.lfWeight = aSpec.Bold ? FW_BOLD : FW_NORMAL;
  font.lfUnderline = aSpec.Underline ? TRUE : FALSE;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // A longer name is cut, so the last element of the zeroed array stays the terminator.
  const std::size_t length = std::min<std::size_t>(aFaceName.size(), LF_FACESIZE - 1);
  std::wmemcpy(font.lfFaceName, aFaceName.data(), length);
  return UniqueFont(CreateFontIndirectW(&font));
}

SIZE MeasureText(HFONT aFont, std::wstring_view aText) {
  SIZE size{0, 0};
  const UniqueScreenDc dc = ScreenDc();
  if (!dc)
    return size;
  const HGDIOBJ old = SelectObject(dc.get(), aFont);
  GetTextExtentPoint32W(dc.get(), aText.data(), static_cast<int>(aText.size()), &size);
  // GDI does not delete a font that is still selected, so the old one goes back before the caller
  // can release aFont.
  SelectObject(dc.get(), old);
  return size;
}

int FontSampleWidth(HFONT aFont) {
  const std::wstring sample(kFontWidthSample.begin(), kFontWidthSample.end());
  return MeasureText(aFont, sample).cx;
}

int DesignFontSampleWidth() {
  // The design font as the form was drawn in: pixel sizes do not depend on the screen.
  static const int width = [] {
    // Measured on the first call and then kept. 8 points at 96 DPI round to 11 pixels.
    const UniqueFont design = CreateFontByName(L"Tahoma", 8, 96);
    return FontSampleWidth(design.get());
  }();
  return width;
}

int FontScaledWidth(HFONT aFont, int aDesignWidth, int aDpi) {
  return qv::FontScaledWidth(aDesignWidth, aFont != nullptr ? FontSampleWidth(aFont) : 0,
                             DesignFontSampleWidth(), aDpi);
}

std::wstring WidestNumber(HFONT aFont, int aDigits) {
  // Digits may differ in width, so each is measured alone.
  std::array<std::int32_t, 10> widths{};
  for (int digit = 0; digit < 10; ++digit)
    widths[static_cast<std::size_t>(digit)] =
        MeasureText(aFont, std::wstring(1, static_cast<wchar_t>(L'0' + digit))).cx;
  const std::u16string number = qv::WidestNumber(aDigits, WidestDigit(widths));
  return std::wstring(number.begin(), number.end());
}

std::wstring FontFace(HFONT aFont) {
  LOGFONTW font{};
  if (aFont == nullptr || GetObjectW(aFont, sizeof font, &font) == 0)
    return {};
  return font.lfFaceName;
}

}  // namespace qv::forms
