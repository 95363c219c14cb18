/*
 * Builds GDI fonts from a face name and a size, and reads text extents and face names back from
 * them. CreateFontByName only fills a spec, so CreateFontFromSpec holds the scaling and name rules
 * for both.
 */
#include "ui/win32/forms/font.h"

#include <algorithm>
#include <cwchar>

namespace qv::forms {

UniqueFont CreateFontByName(std::wstring_view aFaceName, int aPoints, int aDpi) {
  TFontSpec spec;
  spec.Face = aFaceName;
  spec.Points = aPoints;
  return CreateFontFromSpec(spec, aDpi);
}

UniqueFont CreateFontFromSpec(const TFontSpec& aSpec, int aDpi) {
  const std::wstring_view aFaceName = aSpec.Face;
  // Zeroed, so a face name cut to 31 characters still ends in a null. At 120 DPI, 12 pixels and 9
  // points both give a height of -15.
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
  const std::size_t length = std::min<std::size_t>(aFaceName.size(), LF_FACESIZE - 1);
  std::wmemcpy(font.lfFaceName, aFaceName.data(), length);
  return UniqueFont(CreateFontIndirectW(&font));
}

// The size stays 0 by 0 without a screen DC. The old object is selected back so that the caller's
// font does not stay in the DC.
SIZE MeasureText(HFONT aFont, std::wstring_view aText) {
  SIZE size{0, 0};
  const UniqueScreenDc dc = ScreenDc();
  if (!dc)
    return size;
  const HGDIOBJ old = SelectObject(dc.get(), aFont);
  GetTextExtentPoint32W(dc.get(), aText.data(), static_cast<int>(aText.size()), &size);
  SelectObject(dc.get(), old);
  return size;
}

std::wstring FontFace(HFONT aFont) {
  LOGFONTW font{};
  if (aFont == nullptr || GetObjectW(aFont, sizeof font, &font) == 0)
    return {};
  return font.lfFaceName;
}

}  // namespace qv::forms
