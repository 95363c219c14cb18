// The manage dialog: the addendums with a check box each (ticked: active), Add with a name
// asked for, Delete after a question, Edit through the shell, Close taking the check
// boxes. Every activation insists on a valid addendum folder.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/addendum_management.h"
#include "ui/win32/forms/form.h"

namespace qv {
class TOsAddendumFilesList;
}

namespace qv::forms {

class TManageAddendumsDialog final : public TForm {
 public:
  static constexpr const wchar_t* kClassName = L"QvManageAddendumsDialog";

  // Asks a yes-or-no question over the dialog; true for Yes.
  using TQuestion = std::function<bool(HWND aOwner, std::u16string_view aText)>;
  // Replaces the question box (tests); an empty one restores it. Returns the previous one.
  static TQuestion SetQuestion(TQuestion aQuestion);

  // Asks for a name; nothing after Cancel.
  using TNamePrompt = std::function<std::optional<std::u16string>(HWND aOwner)>;
  static TNamePrompt SetNamePrompt(TNamePrompt aPrompt);

  // Opens the folder dialog for the current folder; the folder after OK, empty otherwise.
  using TFolderPrompt = std::function<std::u16string(HWND aOwner, const std::u16string& aCurrent)>;
  static TFolderPrompt SetFolderPrompt(TFolderPrompt aPrompt);

  TManageAddendumsDialog(HWND aOwner, TOsAddendumFilesList& aAddendumList);

  // Shows the dialog for the list; the modal result (1 for Close).
  static int Execute(HWND aOwner, TOsAddendumFilesList& aAddendumList);

  // After the modal loop: the active states from the check boxes when it ended by Close.
  void FormClose(int aModalResult);

  HWND AddendumList() const { return FListView; }
  HWND CloseButton() const { return FClose; }
  HWND AddButton() const { return FAdd; }
  HWND EditButton() const { return FEdit; }
  HWND DeleteButton() const { return FDelete; }

 protected:
  void FormActivate() override;

 private:
  void AddActionExecute();
  void EditActionExecute();
  void DeleteActionExecute();
  void AddendumsActionListUpdate();
  void AddRow(const TAddendumRow& aRow);
  void FillRows();
  // The model's rows take the list view's selection and check boxes.
  void ReadRows();

  TManageAddendumsModel FModel;
  bool FCheckingFolder = false;
  UniqueFont FFont;
  HWND FListView = nullptr;
  HWND FClose = nullptr;
  HWND FAdd = nullptr;
  HWND FEdit = nullptr;
  HWND FDelete = nullptr;
  TAction* FAddAction = nullptr;
  TAction* FEditAction = nullptr;
  TAction* FDeleteAction = nullptr;
};

}  // namespace qv::forms
