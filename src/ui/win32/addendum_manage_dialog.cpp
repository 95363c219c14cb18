/*
 * Runs the window in which addendums are added, edited, deleted and switched on or off. The list
 * view and the model hold the same rows in the same order, and that shared index is their only
 * link. User changes stay in the list view until ReadRows copies them, so each command calls it
 * before the model acts. Execute shows the form and then calls FormClose, which applies the check
 * boxes only after Close.
 */
#include "ui/win32/addendum_manage_dialog.h"

#include <commctrl.h>

#include <utility>

#include "platform/message_box.h"
#include "platform/win32/activation_context.h"
#include "platform/win32/wide_text.h"
#include "speller/addendum_files_list.h"
#include "speller/engine_messages.h"
#include "ui/win32/addendum_dir_dialog.h"
#include "ui/win32/forms/common_controls.h"
#include "ui/win32/forms/controls.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/input_box.h"

namespace qv::forms {

namespace {

enum TManageControlId : int { idList = 100, idClose };

using platform::Wide;

TFormSpec ManageDialogSpec(HWND aOwner) {
  TFormSpec spec;
  spec.ClassName = TManageAddendumsDialog::kClassName;
  spec.Caption = L"Manage Addendums";
  spec.ClientSize96 = {354, 195};
  spec.Sizeable = true;
  spec.MaximizeBox = true;
  spec.MinimizeBox = false;
  spec.Owner = aOwner;
  return spec;
}

bool AskWithBox(HWND aOwner, std::u16string_view aText) {
  const std::wstring text = Wide(aText);
  const std::wstring title = Wide(kAddendumDialogTitle);
  // Held while the box is open, so that it is made with this module's activation context rather
  // than the host's.
  platform::ScopedModuleActivationContext activation;
  return MessageBoxW(aOwner, text.c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::optional<std::u16string> PromptWithInputBox(HWND aOwner) {
  const std::optional<std::wstring> name =
      InputQuery(aOwner, Wide(kAddendumDialogTitle), Wide(kNewAddendumPrompt));
  // Cancel gives nothing, which differs from an empty name: that one is passed on to the model.
  if (!name)
    return std::nullopt;
  return std::u16string(name->begin(), name->end());
}

// One replacement question for the whole process, made on first use and shared by all instances of
// the dialog. While it is empty, AskWithBox is used. The two functions below work the same way.
TManageAddendumsDialog::TQuestion& Question() {
  static TManageAddendumsDialog::TQuestion question;
  return question;
}

TManageAddendumsDialog::TNamePrompt& NamePrompt() {
  static TManageAddendumsDialog::TNamePrompt prompt;
  return prompt;
}

TManageAddendumsDialog::TFolderPrompt& FolderPrompt() {
  static TManageAddendumsDialog::TFolderPrompt prompt;
  return prompt;
}

}  // namespace

TManageAddendumsDialog::TQuestion TManageAddendumsDialog::SetQuestion(TQuestion aQuestion) {
  // Returning the previous function lets a caller put it back afterwards.
  return std::exchange(Question(), std::move(aQuestion));
}

TManageAddendumsDialog::TNamePrompt TManageAddendumsDialog::SetNamePrompt(TNamePrompt aPrompt) {
  return std::exchange(NamePrompt(), std::move(aPrompt));
}

TManageAddendumsDialog::TFolderPrompt TManageAddendumsDialog::SetFolderPrompt(
    TFolderPrompt aPrompt) {
  return std::exchange(FolderPrompt(), std::move(aPrompt));
}

TManageAddendumsDialog::TManageAddendumsDialog(HWND aOwner, TOsAddendumFilesList& aAddendumList)
    : TForm(ManageDialogSpec(aOwner)), FModel(aAddendumList) {
  // Comes before the list view, whose window class must be registered before it can be created.
  EnsureCommonControls();
  FFont = CreateFontFromSpec({L"Tahoma", 0, 11, false, false}, Dpi());
  const HFONT font = FFont.get();
  FListView = CreateControl(WC_LISTVIEWW, L"", LVS_REPORT | LVS_SHOWSELALWAYS | WS_TABSTOP,
                            WS_EX_CLIENTEDGE, ScaleRect(8, 8, 255, 179), idList, font);
  // These styles have a message of their own and cannot be passed to CreateControl with the
  // others. The check boxes exist only through this call.
  ListView_SetExtendedListViewStyle(FListView, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  wchar_t heading[] = L"Addendum";
  column.pszText = heading;
  column.cx = Scale(230);
  ListView_InsertColumn(FListView, 0, &column);
  Layout().Anchor(FListView, akAll);

  // The actions come before the buttons, because each button takes its action's command id as its
  // control id.
  FAddAction = &Actions().Add({L"AddAction", L"", L"&Add", {}});
  FEditAction = &Actions().Add({L"EditAction", L"", L"&Edit", {}});
  FDeleteAction = &Actions().Add({L"DeleteAction", L"", L"&Delete", {}});
  FAddAction->SetOnExecute([this] { AddActionExecute(); });
  FEditAction->SetOnExecute([this] { EditActionExecute(); });
  FDeleteAction->SetOnExecute([this] { DeleteActionExecute(); });
  Actions().SetOnUpdate([this] { AddendumsActionListUpdate(); });

  FClose = CreateButton(Handle(), L"&Close", ScaleRect(271, 8, 75, 25), idClose, font);
  FAdd = CreateButton(Handle(), L"&Add", ScaleRect(271, 40, 75, 25),
                      static_cast<int>(FAddAction->CommandId()), font);
  FEdit = CreateButton(Handle(), L"&Edit", ScaleRect(271, 72, 75, 25),
                       static_cast<int>(FEditAction->CommandId()), font);
  FDelete = CreateButton(Handle(), L"&Delete", ScaleRect(271, 104, 75, 25),
                         static_cast<int>(FDeleteAction->CommandId()), font);
  FAddAction->BindButton(FAdd);
  FEditAction->BindButton(FEdit);
  FDeleteAction->BindButton(FDelete);
  for (HWND button : {FClose, FAdd, FEdit, FDelete})
    Layout().Anchor(button, akTop | akRight);
  SetDefaultButton(FClose);
  // Close gives mrOk, the one result for which FormClose applies the check boxes.
  SetButtonModalResult(FClose, mrOk);
  FillRows();
  CentreOnOwner(Handle(), aOwner);
}

void TManageAddendumsDialog::AddRow(const TAddendumRow& aRow) {
  std::wstring text = Wide(aRow.Caption);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  // The count is the index after the last row, so rows are appended and keep the model's order.
  // The list view must not be sorted, or ReadRows would match check boxes to the wrong addendums.
  item.iItem = ListView_GetItemCount(FListView);
  item.pszText = text.data();
  const int row = ListView_InsertItem(FListView, &item);
  // The check box is part of the item's state, so it can be set only once the row exists.
  ListView_SetCheckState(FListView, row, aRow.Checked ? TRUE : FALSE);
  // For the last column, here the only one, this value fits the heading and fills the remaining
  // width of the list, replacing the width set at creation.
  ListView_SetColumnWidth(FListView, 0, LVSCW_AUTOSIZE_USEHEADER);
}

void TManageAddendumsDialog::FillRows() {
  ListView_DeleteAllItems(FListView);
  for (const TAddendumRow& row : FModel.Rows())
    AddRow(row);
}

void TManageAddendumsDialog::ReadRows() {
  std::vector<TAddendumRow>& rows = FModel.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    rows[i].Checked = ListView_GetCheckState(FListView, row) != FALSE;
    // The call returns only the bits of the mask, and the test turns them into a plain yes or no.
    rows[i].Selected = (ListView_GetItemState(FListView, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
  }
}

void TManageAddendumsDialog::FormActivate() {
  // The message box and the folder dialog give the activation back when they close:
  // those returns are part of this check, not new activations.
  if (FCheckingFolder || FModel.FolderIsValid())
    return;
  FCheckingFolder = true;
  // Clears the flag on every way out, also when a dialog throws. A flag left set would switch the
  // folder check off for the rest of this dialog's life.
  struct TReset {
    bool& flag;
    ~TReset() { flag = false; }
  } reset{FCheckingFolder};
  platform::ShowMessage(kNoAddendumFolderMessage, kSpellerMessageTitle,
                        platform::MessageIcon::Information);
  const std::u16string folder =
      FolderPrompt() ? FolderPrompt()(Handle(), FModel.List().BaseDir())
                     : TAddendumsDirDialog::Execute(Handle(), FModel.List().BaseDir());
  // An empty answer means that no folder was chosen. The base folder stays as it was, and the next
  // activation asks again if it is still not valid.
  if (!folder.empty())
    FModel.List().SetBaseDir(folder);
}

// Edit and Delete need a selected row. A ticked check box does not count as one.
void TManageAddendumsDialog::AddendumsActionListUpdate() {
  const bool selected = ListView_GetSelectedCount(FListView) > 0;
  FEditAction->SetEnabled(selected);
  FDeleteAction->SetEnabled(selected);
}

void TManageAddendumsDialog::AddActionExecute() {
  const std::optional<std::u16string> name =
      NamePrompt() ? NamePrompt()(Handle()) : PromptWithInputBox(Handle());
  if (!name)
    return;
  // Brings the model up to date before it changes, while both sides still have the same rows.
  ReadRows();
  const std::int32_t row = FModel.AddAddendum(*name);
  // A negative row means that there is nothing to show, and the list view stays as it is.
  if (row >= 0)
    AddRow(FModel.Rows()[static_cast<std::size_t>(row)]);
}

void TManageAddendumsDialog::DeleteActionExecute() {
  // Checked here as well, so that the question never appears with nothing selected.
  if (ListView_GetSelectedCount(FListView) == 0)
    return;
  const bool yes = Question() ? Question()(Handle(), kDeleteAddendumsQuestion)
                              : AskWithBox(Handle(), kDeleteAddendumsQuestion);
  if (!yes)
    return;
  // The order matters: the model learns the selection, deletes, and the list view is filled
  // afresh. If row 1 of 0, 1 and 2 goes, old row 2 must become row 1 on both sides. Without
  // ReadRows the refilled list would also lose check marks changed since the last read.
  ReadRows();
  FModel.DeleteSelected();
  FillRows();
}

void TManageAddendumsDialog::EditActionExecute() {
  if (ListView_GetSelectedCount(FListView) == 0)
    return;
  // EditSelected works on the model's Selected flags, which hold the current selection only after
  // this call.
  ReadRows();
  FModel.EditSelected();
}

void TManageAddendumsDialog::FormClose(int aModalResult) {
  // Only Close takes the check boxes; the close box and Esc keep the states of before.
  if (aModalResult != mrOk)
    return;
  ReadRows();
  FModel.ApplyActiveStates();
}

int TManageAddendumsDialog::Execute(HWND aOwner, TOsAddendumFilesList& aAddendumList) {
  TManageAddendumsDialog dialog(aOwner, aAddendumList);
  const int result = dialog.ShowModal();
  // FormClose reads the list view, so it has to run before the dialog goes out of scope with its
  // windows.
  dialog.FormClose(result);
  return result;
}

}  // namespace qv::forms
