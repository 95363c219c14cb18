/*
 * Computes column widths, row texts, sort clicks and typed-text lookups for a word list whose
 * state stays in the dialog model. FontColumnWidths proposes the first two widths and FitColumns
 * gives the remainder to the third. Row texts are looked up through RowWord, whose null for a row
 * out of range becomes a placeholder. ColumnClick writes sort order, selection and focus back to
 * the dialog, while the other row methods only read it.
 */
#include "ui/word_list_view_model.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "common/utf.h"
#include "ui/text_widths.h"

namespace qv {

namespace {

// Digits come out lowest first, so each goes in at the front; the do-while still yields "0" for
// zero. Negating in unsigned arithmetic keeps the smallest 64-bit value from overflowing.
std::u16string Decimal(std::int64_t aValue) {
  std::u16string text;
  const bool negative = aValue < 0;
  std::uint64_t rest =
      negative ? 0 - static_cast<std::uint64_t>(aValue) : static_cast<std::uint64_t>(aValue);
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + rest % 10));
    rest /= 10;
  } while (rest != 0);
  if (negative)
    text.insert(text.begin(), u'-');
  return text;
}

}  // namespace

TColumnWidths FitColumns(std::int32_t aClientWidth, std::int32_t aWordWidth,
                         std::int32_t aInstancesWidth, std::int32_t aWordMinWidth,
                         std::int32_t aInstancesMinWidth) {
  TColumnWidths widths;
  widths.Word = std::max(aWordWidth, aWordMinWidth);
  widths.Instances = std::max(aInstancesWidth, aInstancesMinWidth);
  // A client width of 300 with columns of 100 and 68 leaves 132; a width of 150 would leave -18
  // and gives 0.
  widths.Sample = std::max(0, aClientWidth - widths.Word - widths.Instances);
  return widths;
}

TColumnWidths FontColumnWidths(const TColumnMeasures& aMeasures) {
  const auto scaled = [&](std::int32_t aDesignWidth) {
    return FontScaledWidth(aDesignWidth, aMeasures.SampleWidth, aMeasures.DesignSampleWidth,
                           aMeasures.Dpi);
  };
  TColumnWidths widths;
  widths.Word = scaled(kWordListColumns[kWordColumn].Width);
  if (aMeasures.ClientWidth > 0) {
    const std::int32_t designed =
        FontScaledWidth(kWordListColumns[kWordColumn].Width, 0, 0, aMeasures.Dpi);
    // The cap is two fifths of the client width but not less than the designed width. At 96 DPI a
    // list 400 wide caps the column at 160, while one 200 wide would give 80 and so keeps 100. An
    // unknown client width skips the cap.
    widths.Word = std::min(widths.Word, std::max(designed, aMeasures.ClientWidth * 2 / 5));
  }
  widths.Instances = std::max({scaled(kWordListColumns[kInstancesColumn].Width),
                               aMeasures.HeaderCaption, aMeasures.FocusedCount});
  return widths;
}

std::u16string FocusedCountSample(std::int32_t aLargestCount, char16_t aWidestDigit) {
  // A largest count of 250 has three digits, so with 8 as the widest digit the text measured is
  // "888 of 888".
  const std::u16string number = WidestNumber(DecimalDigits(aLargestCount), aWidestDigit);
  return number + u" of " + number;
}

bool TColumnFitTrigger::Due(std::int32_t aClientWidth) {
  // An empty optional differs from every width, so the first call is always due.
  if (FLastWidth != aClientWidth)
    FDoListResize = true;
  FLastWidth = aClientWidth;
  const bool due = FDoListResize;
  // Asking clears the request, so a caller that gets true must re-fit then; the next call with the
  // same width returns false.
  FDoListResize = false;
  return due;
}

TUnknownWord* TWordListViewModel::RowWord(std::int32_t aRow) const {
  return aRow >= 0 && aRow < FDialog.UnknownWords().Count() ? FDialog.UnknownWords()[aRow]
                                                            : nullptr;
}

std::u16string TWordListViewModel::RowCaption(std::int32_t aRow) const {
  const TUnknownWord* word = RowWord(aRow);
  return word != nullptr ? word->Text() : u"???";
}

std::u16string TWordListViewModel::RowCountText(std::int32_t aRow) const {
  const TUnknownWord* word = RowWord(aRow);
  return word != nullptr ? Decimal(static_cast<std::int64_t>(word->Data().size())) : u"0";
}

std::u16string TWordListViewModel::FocusedInstancesText(std::int32_t aRow,
                                                        std::int32_t aInstanceNumber) const {
  const TUnknownWord* word = RowWord(aRow);
  const auto count = word != nullptr ? static_cast<std::int64_t>(word->Data().size()) : 0;
  return Decimal(aInstanceNumber) + u" of " + Decimal(count);
}

const TSegmentData* TWordListViewModel::SampleInstance(std::int32_t aRow,
                                                       std::int32_t aInstanceNumber) const {
  const TUnknownWord* word = RowWord(aRow);
  if (word == nullptr || word->Data().empty())
    return nullptr;
  const auto count = static_cast<std::int64_t>(word->Data().size());
  // Instance numbers start at 1. A number of 0, or one beyond this word's instances, falls through
  // to the first instance, as does a row without the focus mark.
  if (aRow == FDialog.FocusedRow() && aInstanceNumber >= 1 && aInstanceNumber <= count)
    return word->Data()[static_cast<std::size_t>(aInstanceNumber - 1)];
  return word->Data().front();
}

std::int32_t TWordListViewModel::ColumnClick(std::int32_t aColumn) {
  // Texts identify words uniquely, so the words themselves stand for the remembered
  // captions; finding them again is then one pass instead of one scan per selected row.
  const TUnknownWord* focused = RowWord(FDialog.FocusedRow());
  // Pointers are collected before the sort because row numbers mean something else after it. This
  // relies on SortWords reordering the same word objects rather than making new ones.
  std::unordered_set<const TUnknownWord*> selected;
  for (std::int32_t row = 0; row < RowCount(); ++row) {
    if (FDialog.RowSelected(row))
      selected.insert(RowWord(row));
  }

  const auto toggle = [&](TSpellerConfirmDialog::TSortColumn aKey) {
    // A new key starts ascending and the current key flips: from "Instances" descending, a click
    // on "Word" sorts ascending and a second click descending.
    const bool descending = FDialog.SortColumn() == aKey ? !FDialog.SortDescending() : false;
    FDialog.SetSortOrder(aKey, descending);
  };
  if (aColumn == kWordColumn)
    toggle(TSpellerConfirmDialog::LsWord);
  else if (aColumn == kInstancesColumn)
    toggle(TSpellerConfirmDialog::LsCount);

  FDialog.SortWords();
  // Selection is kept by row number, so the old marks would now sit on other words; they are
  // cleared before the remembered words are marked at their new rows.
  FDialog.ClearRowSelection();
  std::int32_t focusedRow = -1;
  for (std::int32_t row = 0; row < RowCount(); ++row) {
    const TUnknownWord* word = RowWord(row);
    if (selected.contains(word))
      FDialog.SetRowSelected(row, true);
    if (word == focused)
      focusedRow = row;
  }
  // Without a focused word nothing matched above, and the dialog's focus mark is left as it is.
  if (focusedRow >= 0)
    FDialog.SetFocusedRow(focusedRow);
  return FDialog.FocusedRow();
}

std::int32_t TWordListViewModel::FindRow(std::u16string_view aText,
                                         TFindDirection aDirection) const {
  if (aDirection != TFindDirection::Right && aDirection != TFindDirection::Below &&
      aDirection != TFindDirection::All) {
    return -1;
  }
  // A count is typed in digits: letters look for a word in any sort.
  const bool byCount = FDialog.SortColumn() == TSpellerConfirmDialog::LsCount &&
                       (aText.empty() || (aText.front() >= u'0' && aText.front() <= u'9'));
  for (std::int32_t row = 0; row < RowCount(); ++row) {
    const TUnknownWord* word = RowWord(row);
    // A count must match whole, so "1" finds a count of 1 but not 12, whereas a word matches by
    // its beginning. A word shorter than the typed text yields a shorter key and cannot match.
    const std::u16string key = byCount ? RowCountText(row) : word->Text().substr(0, aText.size());
    if (EqualsIgnoringAsciiCase(key, aText))
      return row;
  }
  return -1;
}

}  // namespace qv
