// The review window's addendum commands: the manage and folder dialogs, and the
// "Add to addendum: " items of the two lists' popups with their clicks.
#include <algorithm>
#include <string>
#include <vector>

#include "speller/addendum_files_list.h"
#include "ui/addendum_additions.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/win32/addendum_dir_dialog.h"
#include "ui/win32/addendum_manage_dialog.h"
#include "ui/win32/addendum_words_select_dialog.h"
#include "ui/win32/review_window.h"

namespace qv::forms {

namespace {

// The items this window adds carry this name; the form's own items have others.
constexpr const wchar_t* kAddendumItemName = L"miAddToAddendum";

// A name is shown as it stands: an "&" in it is no accelerator.
std::wstring MenuText(std::u16string_view aCaption) {
  std::wstring text;
  for (char16_t c : aCaption) {
    if (c == u'&')
      text += L'&';
    text += static_cast<wchar_t>(c);
  }
  return text;
}

}  // namespace

void TReviewWindow::ManageAddendums() {
  TOsAddendumFilesList* list = FModel.Options().Addendums;
  if (list == nullptr)
    return;
  FActivation.OwnWindowOpening();
  TManageAddendumsDialog::Execute(Handle(), *list);
  // Files edited meanwhile are read again; the review is not re-checked.
  list->Refresh();
}

void TReviewWindow::SetAddendumsFolder() {
  TOsAddendumFilesList* list = FModel.Options().Addendums;
  if (list == nullptr)
    return;
  FActivation.OwnWindowOpening();
  const std::u16string folder = TAddendumsDirDialog::Execute(Handle(), list->BaseDir());
  if (!folder.empty())
    list->SetBaseDir(folder);
}

void TReviewWindow::UpdateAddendumItems(TMenu& aPopup, TReviewList aList) {
  std::vector<TMenuItem>& items = aPopup.Items();
  std::erase_if(items, [](const TMenuItem& aItem) { return aItem.Name == kAddendumItemName; });
  const TAction* manage = FActions[acManageAddendums];
  auto place = std::find_if(items.begin(), items.end(), [manage](const TMenuItem& aItem) {
    return aItem.Kind == TMenuItem::TKind::Action && aItem.Action == manage;
  });
  std::vector<TMenuItem> added;
  for (const TAddendumMenuItem& entry : AddendumMenuItems(FModel.Options().Addendums)) {
    TAction*& action = FAddendumItemActions[{aList, entry.Tag}];
    if (action == nullptr) {
      action = &Actions().Add({kAddendumItemName, L"Speller", L"", {}});
      action->SetOnExecute([this, aList, tag = entry.Tag] { AddToAddendum(aList, tag); });
    }
    action->SetCaption(MenuText(entry.Caption));
    added.push_back(MenuAction(*action, kAddendumItemName));
  }
  items.insert(place, added.begin(), added.end());
}

void TReviewWindow::AddToAddendum(TReviewList aList, std::int32_t aTag) {
  TOsAddendumFile* addendum = AddendumOfMenuTag(FModel.Options().Addendums, aTag);
  if (addendum == nullptr)
    return;
  // Not an activation that resets the lists: the command is still walking their
  // selection when the choice closes.
  const TSpellingSelector select = [this](TAddendumSpellings& aSpellings) {
    return TAddendumWordsSelectDialog::Execute(Handle(), aSpellings);
  };
  if (aList == rlWordList)
    FModel.AddWordListSelectionToAddendum(*addendum, select);
  else
    FModel.AddExcludedSelectionToAddendum(*addendum, select);
}

}  // namespace qv::forms
