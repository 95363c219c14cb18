/*
 * Lets the user type or browse for the addendum folder and returns the accepted one. Execute
 * proposes a start folder, shows the form modally and reads the result after mrOk. The edit holds
 * the working value: browsing only rewrites its text, and OK alone passes it to AcceptAddendumsDir
 * and stores what comes back.
 */
#include "ui/win32/addendum_dir_dialog.h"

#include <objbase.h>
#include <shlobj.h>

#include "platform/files.h"
#include "platform/win32/wide_text.h"
#include "shared/user_data_folder.h"
#include "ui/addendum_management.h"
#include "ui/win32/forms/controls.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/input_box.h"

namespace qv::forms {

namespace {

enum TDirControlId : int { idEdit = 100, idBrowse };

using platform::Wide;

// Copies unit by unit. On Windows wchar_t has 16 bits as char16_t does, so surrogate pairs come
// through intact.
std::u16string Narrow(std::wstring_view aText) {
  return std::u16string(aText.begin(), aText.end());
}

TFormSpec DirDialogSpec(HWND aOwner) {
  return FixedDialogSpec(TAddendumsDirDialog::kClassName, L"Set Addendum Folder", {486, 100},
                         aOwner);
}

int CALLBACK BrowseCallback(HWND aWindow, UINT aMessage, LPARAM, LPARAM aStart) {
  // The browser's window exists only from this message on, so the start folder cannot be selected
  // earlier. TRUE says that aStart points to a path string and not to an item list.
  if (aMessage == BFFM_INITIALIZED && aStart != 0)
    SendMessageW(aWindow, BFFM_SETSELECTIONW, TRUE, aStart);
  return 0;
}

}  // namespace

TComApartmentScope::TComApartmentScope() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // S_FALSE: already a single-threaded apartment, counted once more. RPC_E_CHANGED_MODE:
  // the host chose another model, which stays.
  FInitialised = SUCCEEDED(result);
}

TComApartmentScope::~TComApartmentScope() {
  if (FInitialised)
    CoUninitialize();
}

TAddendumsDirDialog::TAddendumsDirDialog(HWND aOwner, const std::u16string& aAddendumsDir)
    : TForm(DirDialogSpec(aOwner)) {
  FFont = CreateFontFromSpec({L"Tahoma", 0, 11, false, false}, Dpi());
  const HFONT font = FFont.get();
  // The label just before the edit, so that its accelerator reaches it.
  CreateLabel(Handle(), L"Addendum &Folder", ScaleRect(8, 10, 200, 14), font);
  FEdit = CreateControl(L"EDIT", Wide(aAddendumsDir), ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                        ScaleRect(8, 27, 438, 21), idEdit, font);
  FBrowse = CreateButton(Handle(), L"...", ScaleRect(452, 26, 26, 23), idBrowse, font);
  FOk = CreateButton(Handle(), L"&OK", ScaleRect(322, 66, 75, 25), IDOK, font);
  FCancel = CreateButton(Handle(), L"&Cancel", ScaleRect(403, 66, 75, 25), IDCANCEL, font);
  Layout().Anchor(FEdit, akLeft | akTop | akRight);
  Layout().Anchor(FBrowse, akTop | akRight);
  SetDefaultButton(FOk);
  SetCancelButton(FCancel);
  // Only Cancel closes the form by itself. OK gets no modal result here, because OkButtonClick
  // must accept the folder first.
  SetButtonModalResult(FCancel, mrCancel);
  CentreOnOwner(Handle(), aOwner);
}

std::u16string TAddendumsDirDialog::EditText() const {
  const int length = GetWindowTextLengthW(FEdit);
  // One unit more for the terminating null, then cut to the count really copied: "C:\A" has length
  // 4, takes a buffer of 5 and ends as 4. The reported length may exceed the text, so the count
  // decides.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(FEdit, text.data(), length + 1)));
  return Narrow(text);
}

void TAddendumsDirDialog::OkButtonClick() {
  // A folder that cannot be made raises here: the general error display shows it and
  // the dialog stays open for another choice.
  FAddendumsDir = AcceptAddendumsDir(EditText());
  SetModalResult(mrOk);
}

void TAddendumsDirDialog::BrowseButtonClick() {
  const TComApartmentScope com;
  // BROWSEINFOW keeps bare pointers, so the title and start strings are named locals that live
  // until the browser returns.
  const std::wstring title = Wide(kBrowseAddendumsFolderTitle);
  const std::wstring start = Wide(TrimBlanks(EditText()));
  BROWSEINFOW info{};
  info.hwndOwner = Handle();
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_SHAREABLE;
  info.lpfn = &BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(start.c_str());
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  // Null means that the browser was cancelled, and the edit keeps its text.
  if (chosen == nullptr)
    return;
  wchar_t path[MAX_PATH] = {};
  const bool named = SHGetPathFromIDListW(chosen, path) != FALSE;
  // The item list belongs to the caller. It can go now, as the path has been copied out; an item
  // without a file system path leaves the edit alone.
  CoTaskMemFree(chosen);
  if (named)
    SetWindowTextW(FEdit, Wide(TrimBlanks(Narrow(path))).c_str());
}

LRESULT TAddendumsDirDialog::WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  if (aMessage == WM_COMMAND && HIWORD(aWParam) == BN_CLICKED) {
    if (LOWORD(aWParam) == IDOK) {
      OkButtonClick();
      return 0;
    }
    if (LOWORD(aWParam) == idBrowse) {
      BrowseButtonClick();
      return 0;
    }
  }
  // A click on Cancel also ends up here, and the form applies its modal result.
  return TForm::WindowProc(aMessage, aWParam, aLParam);
}

std::u16string TAddendumsDirDialog::Execute(HWND aOwner, const std::u16string& aCurrent) {
  TAddendumsDirDialog dialog(aOwner, ProposedAddendumsDir(aCurrent, &qv::UserDataFolder));
  if (dialog.ShowModal() != mrOk)
    return {};
  return dialog.AddendumsDir();
}

}  // namespace qv::forms
