/*
 * Runs a modal dialog with a checkable list, one row per spelling, and turns its tick boxes back
 * into marks. Execute leads through it: it builds the dialog from the caller's list, runs the
 * modal loop and then copies the marks back. The ticks are held only by the list view, so they
 * have to be read while the dialog still exists. Row numbers match list indexes because the rows
 * go in one by one in order and no sort style is set.
 */
#include "ui/win32/addendum_words_select_dialog.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"
#include "ui/win32/forms/common_controls.h"
#include "ui/win32/forms/controls.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/input_box.h"

namespace qv::forms {

namespace {

// The size leaves a margin of 8 beside and below the controls: 8 + 340 + 8 = 356 across and 172 +
// 25 + 8 = 205 down.
TFormSpec SelectDialogSpec(HWND aOwner) {
  return FixedDialogSpec(TAddendumWordsSelectDialog::kClassName, L"Select Instances to add",
                         {356, 205}, aOwner);
}

using platform::Wide;

}  // namespace

TAddendumWordsSelectDialog::TAddendumWordsSelectDialog(HWND aOwner,
                                                       const TAddendumSpellings& aWordList)
    : TForm(SelectDialogSpec(aOwner)), FWordList(aWordList) {
  EnsureCommonControls();
  FFont = CreateFontFromSpec({L"Tahoma", 0, 11, false, false}, Dpi());
  const HFONT font = FFont.get();
  FListView = CreateControl(
      WC_LISTVIEWW, L"",
      LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP,
      WS_EX_CLIENTEDGE, ScaleRect(8, 8, 340, 156), 100, font);
  // The check box style has to be on before the rows get their check state below.
  ListView_SetExtendedListViewStyle(FListView, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  // A provisional width, replaced by the autosize once the rows are in.
  column.cx = Scale(300);
  ListView_InsertColumn(FListView, 0, &column);
  for (std::size_t i = 0; i < aWordList.size(); ++i) {
    // pszText takes a writable pointer, and this buffer has to live until the insert returns.
    std::wstring text = Wide(aWordList[i].Text);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = text.data();
    const int row = ListView_InsertItem(FListView, &item);
    ListView_SetCheckState(FListView, row, TRUE);
  }
  // One column as wide as the list's client area, or its longest text.
  ListView_SetColumnWidth(FListView, 0, LVSCW_AUTOSIZE_USEHEADER);
  FOk = CreateButton(Handle(), L"OK", ScaleRect(190, 172, 75, 25), IDOK, font);
  FCancel = CreateButton(Handle(), L"Cancel", ScaleRect(273, 172, 75, 25), IDCANCEL, font);
  SetDefaultButton(FOk);
  SetCancelButton(FCancel);
  SetButtonModalResult(FOk, mrOk);
  SetButtonModalResult(FCancel, mrCancel);
  CentreOnOwner(Handle(), aOwner);
}

void TAddendumWordsSelectDialog::FormActivate() {
  SetFocus(FListView);
  // An empty list has no row 0 to select, so it gets the focus only.
  if (ListView_GetItemCount(FListView) > 0)
    ListView_SetItemState(FListView, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

TAddendumSpellings TAddendumWordsSelectDialog::Marks() const {
  // The rows are never reordered: row i shows spelling i.
  TAddendumSpellings marks = FWordList;
  for (std::size_t row = 0; row < marks.size(); ++row)
    marks[row].ToAdd = ListView_GetCheckState(FListView, static_cast<int>(row)) != FALSE;
  return marks;
}

bool TAddendumWordsSelectDialog::Execute(HWND aOwner, TAddendumSpellings& aWordList) {
  TAddendumWordsSelectDialog dialog(aOwner, aWordList);
  const int result = dialog.ShowModal();
  aWordList = dialog.Marks();
  return result == mrOk;
}

}  // namespace qv::forms
