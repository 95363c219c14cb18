// The rules of the addendum dialogs, without a window: the manage dialog's rows and
// commands, the folder dialog's proposal and closing, and the texts they show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TOsAddendumFilesList;

inline constexpr std::u16string_view kAddendumDialogTitle = u"Quarvel Speller";
inline constexpr std::u16string_view kNewAddendumPrompt = u"Enter a Name for the new Addendum";
inline constexpr std::u16string_view kDeleteAddendumsQuestion =
    u"Do you really want to delete the selected Addendums?";
inline constexpr std::u16string_view kNoAddendumFolderMessage =
    u"No valid Root folder for Addendums is defined.\n"
    u"Please define a folder in order to manage Addendum files.";
inline constexpr std::u16string_view kBrowseAddendumsFolderTitle =
    u"Select Directory for Addendums";
inline constexpr std::u16string_view kUnableToCreateDirectory = u"Unable to create directory";

// One row of the manage dialog: the addendum's name and its check box (ticked: active).
struct TAddendumRow {
  std::u16string Caption;
  bool Checked = true;
  bool Selected = false;
  friend bool operator==(const TAddendumRow&, const TAddendumRow&) = default;
};

// The manage dialog over a list it does not own. The rows show the addendums of the
// moment it opened; a new folder does not refill them.
class TManageAddendumsModel {
 public:
  explicit TManageAddendumsModel(TOsAddendumFilesList& aList);

  TOsAddendumFilesList& List() const { return FList; }
  std::vector<TAddendumRow>& Rows() { return FRows; }
  const std::vector<TAddendumRow>& Rows() const { return FRows; }

  // A folder is set and exists; asked at every activation of the dialog.
  bool FolderIsValid() const;
  // Edit and Delete want a selected row.
  bool HasSelectedRow() const;

  // A name the list does not have yet (letter case of A to Z ignored), taken as typed:
  // the addendum is added, gets a ticked row under its stored name, and the list is
  // saved. A name that can never be a file is refused with a message saying why.
  // Returns the new row's index, or -1 when nothing was added.
  std::int32_t AddAddendum(std::u16string_view aName);
  // Deletes the addendum of every selected row, with its file, and the rows. The
  // configuration is written by the list's next save.
  void DeleteSelected();
  // The shell opens the file of every selected row's addendum, in row order, as a text
  // file; only a ".txt" file right inside the addendum folder is handed to it.
  void EditSelected() const;
  // Close: each addendum's active state from its row's check box.
  void ApplyActiveStates() const;

 private:
  TOsAddendumFilesList& FList;
  std::vector<TAddendumRow> FRows;
};

// The user data folder (with a trailing delimiter); raises when it cannot be found or made.
using TUserDataFolderSource = std::function<std::u16string()>;

// The folder the folder dialog shows: aCurrent, or when that is empty the user data
// folder followed by Addendums and a delimiter. The default is worked out once per process.
std::u16string ProposedAddendumsDir(std::u16string_view aCurrent,
                                    const TUserDataFolderSource& aUserDataFolder);
// Forgets the cached default (tests).
void ForgetDefaultAddendumsDir();

// The folder dialog's OK: the folder as typed, created with every missing parent. Raises
// "Unable to create directory" when it cannot be made, so that the dialog stays open.
std::u16string AcceptAddendumsDir(std::u16string_view aEditText);

// Blanks (characters up to U+0020) off both ends, as the folder browser takes its start.
std::u16string TrimBlanks(std::u16string_view aText);

}  // namespace qv
