#include "ui/win32/forms/font.h"

#include <algorithm>
#include <cwchar>

namespace qv::forms {

UniqueFont CreateFontByName(std::wstring_view aFaceName, int aPoints, int aDpi) {
  LOGFONTW font{};
  font.lfHeight = -MulDiv(aPoints, aDpi, 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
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
  SelectObject(dc.get(), old);
  return size;
}

}  // namespace qv::forms
