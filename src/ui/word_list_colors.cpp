/*
 * Turns the system colours into one table and then picks from it for each row and cell.
 * MakeWordListColors fills in the normal scheme first and overwrites part of it for high contrast.
 * CellColors passes marked or selected rows on to GetDrawColors and colours the others by the sort
 * column. Neither lookup keeps state, so the result depends only on the table and the row state
 * passed in.
 */
#include "ui/word_list_colors.h"

#include "ui/word_list_view_model.h"

namespace qv {

TWordListColors MakeWordListColors(const TSystemColors& aSystem, std::int32_t aBitsPerPixel,
                                   bool aHighContrast) {
  TWordListColors colors;
  colors.Window = aSystem.Window;
  colors.WindowText = aSystem.WindowText;
  colors.ColorSorted = aSystem.InfoBk;
  colors.ColorSelected = aSystem.Highlight;
  colors.FontColorSelected = aSystem.Window;
  colors.ColorSelected2 = aSystem.BtnFace;
  colors.FontColorSelected2 = aSystem.WindowText;
  colors.ColorHighlight = aSystem.GradientInactiveCaption;
  colors.FontColorHighlight = kPureRed;
  colors.ColorHighlight2 = aSystem.InactiveCaption;
  colors.FontColorHighlight2 = aSystem.WindowText;
  colors.ColorHighlight3 = aSystem.InfoBk;
  colors.FontColorHighlight3 = kPureRed;
  // At 8 bits per pixel the sorted column's text turns blue; at 16 it keeps the window text
  // colour.
  colors.SortedTextColored = aBitsPerPixel < 15;
  colors.SortedText = kPureBlue;
  if (aHighContrast) {
    // Pairs the scheme defines together, so the text stays readable on its background.
    colors.FontColorSelected = aSystem.HighlightText;
    colors.ColorHighlight = aSystem.Highlight;
    colors.FontColorHighlight = aSystem.HighlightText;
    colors.ColorSelected2 = aSystem.InactiveCaption;
    colors.FontColorSelected2 = aSystem.InactiveCaptionText;
    colors.FontColorHighlight2 = aSystem.InactiveCaptionText;
    colors.FontColorHighlight3 = aSystem.InfoText;
    colors.SortedText = aSystem.InfoText;
  }
  return colors;
}

TDrawColors GetDrawColors(const TWordListColors& aColors, const TRowDrawState& aRow) {
  // The focus mark counts only while the list has the keyboard focus. Without it, a marked but
  // unselected row is drawn like an ordinary one.
  const bool stateFocused = aRow.FocusMark && aRow.ListFocused;
  if (!stateFocused && !aRow.Selected) {
    return {aColors.Window, aColors.WindowText, aColors.ColorHighlight3,
            aColors.FontColorHighlight3};
  }
  if (aRow.ListFocused) {
    return {aColors.ColorSelected, aColors.FontColorSelected, aColors.ColorHighlight,
            aColors.FontColorHighlight};
  }
  // What is left here is a selected row in a list without the keyboard focus.
  return {aColors.ColorSelected2, aColors.FontColorSelected2, aColors.ColorHighlight2,
          aColors.FontColorHighlight2};
}

TCellColors CellColors(const TWordListColors& aColors, const TRowDrawState& aRow,
                       std::int32_t aColumn, TSpellerConfirmDialog::TSortColumn aSortColumn) {
  // This test is wider than the one in GetDrawColors: a marked, unselected row in an unfocused
  // list also enters, gets the plain window colours, and so shows no tint in the sorted column.
  if (aRow.FocusMark || aRow.Selected) {
    const TDrawColors row = GetDrawColors(aColors, aRow);
    return {row.Back, row.Fore};
  }
  const bool sorted =
      (aColumn == kWordColumn && aSortColumn == TSpellerConfirmDialog::LsWord) ||
      (aColumn == kInstancesColumn && aSortColumn == TSpellerConfirmDialog::LsCount);
  if (!sorted)
    return {aColors.Window, aColors.WindowText};
  return {aColors.ColorSorted, aColors.SortedTextColored ? aColors.SortedText : aColors.WindowText};
}

}  // namespace qv
