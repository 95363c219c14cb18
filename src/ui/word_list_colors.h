// The colours of the unknown-word list's rows and cells: the sorted column tinted, the
// selected rows and the row with the focus mark in the selection colours (with the list
// focused or not), and the underlined word of a sample on its own background.
#pragma once

#include <cstdint>

#include "ui/speller_confirm_dialog.h"

namespace qv {

// 0x00BBGGRR, as Windows keeps colours.
using TColor = std::uint32_t;

inline constexpr TColor kPureRed = 0x0000FF;
inline constexpr TColor kPureBlue = 0xFF0000;

// The system colours the table is made of, by their Windows names.
struct TSystemColors {
  TColor Window = 0;
  TColor WindowText = 0;
  TColor InfoBk = 0;
  TColor InfoText = 0;
  TColor Highlight = 0;
  TColor HighlightText = 0;
  TColor BtnFace = 0;
  TColor GradientInactiveCaption = 0;
  TColor InactiveCaption = 0;
  TColor InactiveCaptionText = 0;
};

struct TWordListColors {
  TColor Window = 0;
  TColor WindowText = 0;
  TColor ColorSorted = 0;
  TColor ColorSelected = 0;
  TColor FontColorSelected = 0;
  TColor ColorSelected2 = 0;
  TColor FontColorSelected2 = 0;
  TColor ColorHighlight = 0;
  TColor FontColorHighlight = 0;
  TColor ColorHighlight2 = 0;
  TColor FontColorHighlight2 = 0;
  TColor ColorHighlight3 = 0;
  TColor FontColorHighlight3 = 0;
  // The text of the sorted column on a screen of fewer than 15 bits per pixel, where the
  // tint may not show; none on deeper screens.
  bool SortedTextColored = false;
  TColor SortedText = 0;
};

// The table for these system colours and colour depth. In high-contrast mode every
// colour is a system colour (the pure red and blue would ignore the user's scheme): the
// underlined word takes the selection or tip colours instead.
TWordListColors MakeWordListColors(const TSystemColors& aSystem, std::int32_t aBitsPerPixel,
                                   bool aHighContrast);

struct TDrawColors {
  TColor Back = 0;
  TColor Fore = 0;
  TColor HiBack = 0;
  TColor HiFore = 0;
};

// A row as it is drawn.
struct TRowDrawState {
  bool FocusMark = false;    // the row has the focus mark
  bool Selected = false;     // the row is selected
  bool ListFocused = false;  // the list has the keyboard focus
};

// Colours of a row and of its underlined word. The drawing state carries the focused
// flag when the row has the focus mark while the list has the keyboard focus.
TDrawColors GetDrawColors(const TWordListColors& aColors, const TRowDrawState& aRow);

struct TCellColors {
  TColor Back = 0;
  TColor Text = 0;
};

// The background and text colour of one cell (column 0, 1 or 2) drawn by the list
// itself or by the owner. Selected rows and the row with the focus mark take the row
// colours of GetDrawColors in every column, since the control's own selection painting
// is switched off; other rows take the column's colours.
TCellColors CellColors(const TWordListColors& aColors, const TRowDrawState& aRow,
                       std::int32_t aColumn, TSpellerConfirmDialog::TSortColumn aSortColumn);

}  // namespace qv
