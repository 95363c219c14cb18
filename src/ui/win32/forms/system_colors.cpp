/*
 * Chooses between a designed colour and a system colour by asking Windows for the high-contrast
 * setting on each call.
 */
#include "ui/win32/forms/system_colors.h"

namespace qv::forms {

bool HighContrastActive() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  // A failed query counts as high contrast off.
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

COLORREF DesignedOrSystemColor(COLORREF aDesigned, int aSystemIndex) {
  return HighContrastActive() ? GetSysColor(aSystemIndex) : aDesigned;
}

}  // namespace qv::forms
