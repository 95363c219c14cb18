// Colours drawn by the forms: the designed ones normally, the system's in high-contrast
// mode. Read once and again on WM_SYSCOLORCHANGE.
#pragma once

#include <windows.h>

namespace qv::forms {

bool HighContrastActive();

// aDesigned normally; the system colour aSystemIndex (COLOR_HIGHLIGHTTEXT and the like)
// while high contrast is on.
COLORREF DesignedOrSystemColor(COLORREF aDesigned, int aSystemIndex);

}  // namespace qv::forms
