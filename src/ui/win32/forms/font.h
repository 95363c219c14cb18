// Fonts by face name and point size, and text measured in them.
#pragma once

#include <windows.h>

#include <string_view>

#include "ui/win32/forms/handles.h"

namespace qv::forms {

// Falls back to the system's choice when the face is missing, as Windows does.
UniqueFont CreateFontByName(std::wstring_view aFaceName, int aPoints, int aDpi);

SIZE MeasureText(HFONT aFont, std::wstring_view aText);

}  // namespace qv::forms
