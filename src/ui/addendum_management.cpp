/*
 * Keeps one row per addendum for the manage dialog and works out the folder for the folder dialog.
 * The rows are copied from the list once, in the constructor; afterwards a row and its addendum
 * are tied only by the row's caption, which deleting, editing and closing use for the lookup.
 * Adding saves the list at once, while deleting and applying the check boxes leave the saving to
 * others. The free functions propose a folder, cached for the process, and create the one that was
 * typed.
 */
#include "ui/addendum_management.h"

#include <algorithm>
#include <optional>

#include "common/io_error.h"
#include "common/utf.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "speller/addendum_files_list.h"
#include "speller/addendum_names.h"

namespace qv {

TManageAddendumsModel::TManageAddendumsModel(TOsAddendumFilesList& aList) : FList(aList) {
  for (std::int32_t i = 0; i < FList.AddendumCount(); ++i) {
    const TOsAddendumFile* addendum = FList.GetAddendum(i);
    FRows.push_back({addendum->Name(), addendum->IsActive(), false});
  }
}

bool TManageAddendumsModel::FolderIsValid() const {
  return !FList.BaseDir().empty() &&
         platform::DirectoryExists(platform::PathFromText(FList.BaseDir()));
}

bool TManageAddendumsModel::HasSelectedRow() const {
  return std::any_of(FRows.begin(), FRows.end(), [](const TAddendumRow& r) { return r.Selected; });
}

std::int32_t TManageAddendumsModel::AddAddendum(std::u16string_view aName) {
  // An empty or already known name ends here without a message; only a name refused by the next
  // check is explained to the user.
  if (aName.empty() || FList.FindAddendum(aName) != nullptr)
    return -1;
  if (const std::u16string refusal = AddendumNameRefusal(FList, aName); !refusal.empty()) {
    platform::ShowMessage(refusal, kAddendumDialogTitle, platform::MessageIcon::Warning);
    return -1;
  }
  const TOsAddendumFile* addendum = FList.AddAddendum(aName);
  // The caption is the stored name, not aName, because later lookups go by the caption.
  FRows.push_back({addendum->Name(), true, false});
  FList.SaveToDisk();
  return static_cast<std::int32_t>(FRows.size()) - 1;
}

void TManageAddendumsModel::DeleteSelected() {
  // Runs backwards so that an erase shifts only rows already visited: with rows 1 and 3 selected,
  // 3 goes first and 1 keeps its index. The test comes before the decrement, so an empty list
  // never enters the loop.
  for (std::size_t i = FRows.size(); i-- > 0;) {
    if (!FRows[i].Selected)
      continue;
    FList.DeleteAddendum(FRows[i].Caption);
    FRows.erase(FRows.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

namespace {

// The addendum's file as the shell gets it, or empty when it is not a ".txt" file right
// inside the addendum folder with a name free of control characters (a NUL would cut
// the name short in the shell, and what is left could name a program).
std::filesystem::path EditableFile(const TOsAddendumFilesList& aList,
                                   const TOsAddendumFile& aAddendum) {
  const std::u16string fileName = aAddendum.FileName();
  // Without a folder there is no file name; the shell would open something else.
  if (fileName.empty() || aList.BaseDir().empty())
    return {};
  // Normalizing resolves ".." in the text, so the parent compared below is the folder the name
  // really leads to.
  const std::filesystem::path file = platform::PathFromText(fileName).lexically_normal();
  // The delimiter is added first so that parent_path drops only the empty last part: "C:\A" and
  // "C:\A\" both give "C:\A", not "C:\".
  const std::filesystem::path folder =
      platform::PathFromText(platform::IncludeTrailingPathDelimiter(aList.BaseDir()))
          .lexically_normal()
          .parent_path();
  const std::u16string leaf = platform::TextFromPath(file.filename());
  const bool controls =
      std::any_of(leaf.begin(), leaf.end(), [](char16_t c) { return c < u' ' || c == u'\x7F'; });
  // The length test comes before substr, whose start would wrap for a shorter name; it also turns
  // away a bare ".txt", while "a.txt" with its five characters passes.
  if (controls || file.parent_path() != folder || leaf.size() <= 4 ||
      !EqualsIgnoringAsciiCase(std::u16string_view(leaf).substr(leaf.size() - 4), u".txt")) {
    return {};
  }
  return file;
}

}  // namespace

void TManageAddendumsModel::EditSelected() const {
  for (const TAddendumRow& row : FRows) {
    if (!row.Selected)
      continue;
    const TOsAddendumFile* addendum = FList.FindAddendum(row.Caption);
    if (addendum == nullptr)
      continue;
    const std::filesystem::path file = EditableFile(FList, *addendum);
    if (!file.empty())
      platform::ShellOpen({file, {}, {}, /*AsTextFile=*/true});
  }
}

void TManageAddendumsModel::ApplyActiveStates() const {
  for (const TAddendumRow& row : FRows) {
    // A row whose addendum is no longer in the list is skipped.
    if (TOsAddendumFile* addendum = FList.FindAddendum(row.Caption))
      addendum->SetIsActive(row.Checked);
  }
}

namespace {

std::optional<std::u16string>& CachedDefaultDir() {
  static std::optional<std::u16string> cached;
  return cached;
}

}  // namespace

std::u16string ProposedAddendumsDir(std::u16string_view aCurrent,
                                    const TUserDataFolderSource& aUserDataFolder) {
  if (!aCurrent.empty())
    return std::u16string(aCurrent);
  std::optional<std::u16string>& cached = CachedDefaultDir();
  if (!cached) {
    // If the source raises, the cache stays empty and the next call asks again. A folder "C:\U"
    // becomes "C:\U\Addendums\".
    cached = platform::IncludeTrailingPathDelimiter(
        platform::IncludeTrailingPathDelimiter(aUserDataFolder()) + u"Addendums");
  }
  return *cached;
}

void ForgetDefaultAddendumsDir() {
  CachedDefaultDir().reset();
}

std::u16string AcceptAddendumsDir(std::u16string_view aEditText) {
  // A folder that cannot be made is told, never taken as chosen.
  if (aEditText.empty() || !platform::CreateDirectories(platform::PathFromText(aEditText))) {
    std::u16string message(kUnableToCreateDirectory);
    if (!aEditText.empty())
      message += u"\n" + std::u16string(aEditText);
    throw EInOutError(message);
  }
  return std::u16string(aEditText);
}

std::u16string TrimBlanks(std::u16string_view aText) {
  std::size_t first = 0;
  std::size_t last = aText.size();
  // For text of blanks alone, first reaches last and the result is empty. For two blanks, "ab" and
  // one blank, first stops at 2 and last at 4, which leaves "ab".
  while (first < last && aText[first] <= u' ')
    ++first;
  while (last > first && aText[last - 1] <= u' ')
    --last;
  return std::u16string(aText.substr(first, last - first));
}

}  // namespace qv
