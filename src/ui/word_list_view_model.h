// The rules of the review's unknown-word list that need no window: its columns and how
// they are fitted to the list's width, the texts of a row, sorting by a column click
// with selection and focus kept, and the incremental find. The review model owns the
// list, its selection, its focus mark and its sort order; this works through its
// operations.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/segment_data.h"
#include "model/unknown_word.h"
#include "ui/speller_confirm_dialog.h"

namespace qv {

enum class TColumnAlignment { Left, Right };

struct TWordListColumn {
  std::u16string_view Caption;
  TColumnAlignment Alignment;
  std::int32_t Width;     // pixels at 96 DPI; 0 for the column that takes the rest
  std::int32_t MinWidth;  // pixels at 96 DPI
};

inline constexpr std::int32_t kWordColumn = 0;
inline constexpr std::int32_t kInstancesColumn = 1;
inline constexpr std::int32_t kSampleColumn = 2;

inline constexpr std::array<TWordListColumn, 3> kWordListColumns{{
    {u"Word", TColumnAlignment::Left, 100, 60},
    {u"Instances", TColumnAlignment::Right, 68, 40},
    {u"Sample", TColumnAlignment::Left, 0, 0},
}};

struct TColumnWidths {
  std::int32_t Word = 0;
  std::int32_t Instances = 0;
  std::int32_t Sample = 0;
};

// The widths after a re-fit: "Word" and "Instances" keep theirs, raised to their minimum
// widths (given scaled to the list's DPI), and "Sample" takes what is left of the client
// width, never less than 0.
TColumnWidths FitColumns(std::int32_t aClientWidth, std::int32_t aWordWidth,
                         std::int32_t aInstancesWidth, std::int32_t aWordMinWidth,
                         std::int32_t aInstancesMinWidth);

// What the widths of "Word" and "Instances" must hold, measured in pixels in the list's
// font, with the margins the control and the drawing leave around a cell's text.
struct TColumnMeasures {
  std::int32_t SampleWidth = 0;        // kFontWidthSample in the list's font
  std::int32_t DesignSampleWidth = 0;  // the same in the design font
  std::int32_t HeaderCaption = 0;      // "Instances" in the header's font, with its margins
  std::int32_t FocusedCount = 0;       // FocusedCountSample with the focused cell's margins
  std::int32_t Dpi = 96;
  std::int32_t ClientWidth = 0;  // the list's; 0 when not known yet
};

// The widths the two columns take until the user sets them: their designed widths grown
// with the font, "Instances" never narrower than its header caption or the focused row's
// count at the list's largest count. "Word" grows only as far as two fifths of a narrow
// list, so that "Sample" keeps room; it never falls below its designed width scaled to the
// DPI. "Sample" is left 0 (FitColumns gives it the rest).
TColumnWidths FontColumnWidths(const TColumnMeasures& aMeasures);

// The focused row's "Instances" text at its widest for counts up to aLargestCount:
// "<n> of <n>" with n that many of the font's widest digit.
std::u16string FocusedCountSample(std::int32_t aLargestCount, char16_t aWidestDigit);

// When the columns must be re-fitted: after a header divider was dragged or
// double-clicked, and when the list's client width differs from the one seen at the
// previous update (unset at first).
class TColumnFitTrigger {
 public:
  void HeaderChanged() { FDoListResize = true; }
  // The idle-time check: true (and the request cleared) when a re-fit is due now.
  bool Due(std::int32_t aClientWidth);

 private:
  bool FDoListResize = false;
  std::optional<std::int32_t> FLastWidth;
};

// The directions in which the list looks for a row matching typed text.
enum class TFindDirection { Left, Right, Above, Below, All };

class TWordListViewModel {
 public:
  explicit TWordListViewModel(TSpellerConfirmDialog& aDialog) : FDialog(aDialog) {}

  std::int32_t RowCount() const { return FDialog.RowCount(); }
  // The word of a row; null past the end of the list.
  TUnknownWord* RowWord(std::int32_t aRow) const;
  // "???" past the end of the list.
  std::u16string RowCaption(std::int32_t aRow) const;
  // The instance count in decimal; "0" past the end of the list.
  std::u16string RowCountText(std::int32_t aRow) const;
  // The focused row's "Instances" cell: "<instance number> of <count>".
  std::u16string FocusedInstancesText(std::int32_t aRow, std::int32_t aInstanceNumber) const;
  // The instance whose target the "Sample" cell shows: instance aInstanceNumber of the
  // row with the focus mark when it lies within the word's instances, else the first;
  // null for a row without a word or a word without instances.
  const TSegmentData* SampleInstance(std::int32_t aRow, std::int32_t aInstanceNumber) const;

  // A click on a column header: "Word" and "Instances" sort ascending on the first click
  // and reverse on each further click on the same column; "Sample" re-sorts by the
  // unchanged key. The selected rows stay selected and the focus mark stays on its word.
  // Returns the row with the focus mark afterwards, or -1.
  std::int32_t ColumnClick(std::int32_t aColumn);

  // The incremental find: the first row, from the top, whose key equals aText with ASCII
  // letters compared without regard to case; the key is the instance count in decimal
  // when sorted by "Instances" and aText begins with a digit, else the word's first
  // aText.size() characters (a typed letter always looks for a word). Only the
  // directions right, below and all are answered; -1 when nothing matches.
  std::int32_t FindRow(std::u16string_view aText, TFindDirection aDirection) const;

 private:
  TSpellerConfirmDialog& FDialog;
};

}  // namespace qv
