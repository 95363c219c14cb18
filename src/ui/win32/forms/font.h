// Fonts by face name and point size or pixel height (sizes at 96 DPI scaled to the given
// DPI), and text measured in them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/win32/forms/handles.h"

namespace qv::forms {

struct TFontSpec {
  std::wstring Face;
  int Points = 0;  // used when Pixels is 0
  int Pixels = 0;  // character height in pixels at 96 DPI
  bool Bold = false;
  bool Underline = false;
};

// Falls back to the system's choice when the face is missing, as Windows does.
UniqueFont CreateFontByName(std::wstring_view aFaceName, int aPoints, int aDpi);
UniqueFont CreateFontFromSpec(const TFontSpec& aSpec, int aDpi);

SIZE MeasureText(HFONT aFont, std::wstring_view aText);

// aDesignWidth, in pixels at 96 DPI in the design font (Tahoma 8), for text in aFont on a
// window of aDpi: as much wider as the font's letters are, never less than scaled to aDpi.
int FontScaledWidth(HFONT aFont, int aDesignWidth, int aDpi);
// The width of the letters that compare fonts (kFontWidthSample) in aFont, and in the design
// font.
int FontSampleWidth(HFONT aFont);
int DesignFontSampleWidth();
// A number of aDigits digits that measures as wide as any in aFont.
std::wstring WidestNumber(HFONT aFont, int aDigits);

// The face name a font was made with.
std::wstring FontFace(HFONT aFont);

}  // namespace qv::forms
