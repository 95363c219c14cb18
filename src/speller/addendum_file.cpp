#include "speller/addendum_file.h"

#include <chrono>
#include <optional>
#include <utility>

#include "common/io_error.h"
#include "common/unicode.h"
#include "platform/files.h"
#include "speller/addendum_files_list.h"
#include "speller/addendum_formats.h"

namespace qv {

namespace {

// Another run's save of the same file takes milliseconds; a holder past this has hung.
constexpr std::chrono::seconds kSaveLockWait{5};

std::vector<std::u16string> HeaderLines() {
  return {std::u16string(kAddendumHeaderLine), std::u16string(kAddendumHeaderEnd)};
}

}  // namespace

std::u16string AddendumFileSafeName(std::u16string_view aName) {
  std::u16string name(aName);
  for (char16_t& c : name) {
    // A control character is no part of a file name either: a NUL would cut the name
    // short wherever it is handed on as a C string.
    if (std::u16string_view(u"\"*/:<>?\\|").find(c) != std::u16string_view::npos ||
        unicode::Category(c) == unicode::GeneralCategory::Cc) {
      c = u'_';
    }
  }
  return name;
}

TOsAddendumFile::TOsAddendumFile(TOsAddendumFilesList& aParent, std::u16string_view aName)
    : FName(AddendumFileSafeName(aName)), FParent(&aParent) {
  // Asks the parent for its folder and base name, so both must be set before an addendum is
  // constructed.
  Refresh();
}

TOsAddendumFile::~TOsAddendumFile() = default;

std::u16string TOsAddendumFile::GetFileName() const {
  // Without a folder there is no file: never one in the root of a drive.
  if (FParent->BaseDir().empty())
    return {};
  return platform::IncludeTrailingPathDelimiter(FParent->BaseDir()) + FParent->BaseName() + FName +
         u".txt";
}

void TOsAddendumFile::ReplaceEntries(std::vector<std::u16string> aEntries) {
  FEntries = std::move(aEntries);
  // The set is rebuilt with the list, because Add trusts it alone to tell whether a word is
  // present. Lines repeated in the file stay repeated in FEntries.
  FEntrySet.clear();
  FEntrySet.insert(FEntries.begin(), FEntries.end());
}

void TOsAddendumFile::Refresh() {
  const std::u16string fileName = GetFileName();
  const std::filesystem::path path = platform::PathFromText(fileName);
  // Existence is tested as such: a file dated before 1980 or after 2107 has no age (-1),
  // yet it holds the user's words.
  const bool exists = !fileName.empty() && platform::FileExists(path);
  const std::int32_t age = exists ? platform::FileAge(path) : -1;
  if (FTimeStamp == -1 || FTimeStamp != age) {
    std::vector<std::u16string> lines;
    if (exists) {
      const platform::FileContents contents =
          platform::ReadFileUpTo(path, platform::kStoredFileSizeLimit);
      if (contents.status != platform::FileContents::Read) {
        // Kept as they are, and tried again at the next refresh.
        FDamage = contents.status == platform::FileContents::TooLarge ? TFileDamage::TooLarge
                                                                      : TFileDamage::Unreadable;
        return;
      }
      lines = DecodeTextFileLines(contents.bytes);
    }
    FDamage = TFileDamage::None;
    if (lines.empty())
      lines = HeaderLines();
    ReplaceEntries(std::move(lines));
    // Words not yet saved would otherwise be lost to an edit made outside meanwhile.
    if (!FIsDirty)
      FUnsaved.clear();
    for (const std::u16string& word : FUnsaved) {
      if (FEntrySet.insert(word).second)
        FEntries.push_back(word);
    }
  }
  if (FEntries.empty()) {
    ReplaceEntries(HeaderLines());
  }
  FTimeStamp = age;
}

void TOsAddendumFile::RestoreWords(TWordsState aState) {
  ReplaceEntries(std::move(aState.Entries));
  FUnsaved = std::move(aState.Unsaved);
  FIsDirty = aState.IsDirty;
}

void TOsAddendumFile::Add(std::u16string_view aWord) {
  std::u16string word(aWord);
  // The header lines are entries as well, so under the standard header the word # counts as
  // present.
  if (FEntrySet.contains(word))
    return;
  FEntries.push_back(word);
  FUnsaved.push_back(word);
  // Moved from last, after both lists have taken their copies.
  FEntrySet.insert(std::move(word));
  FIsDirty = true;
}

void TOsAddendumFile::SaveToDisk() {
  if (!FIsDirty)
    return;
  const std::u16string fileName = GetFileName();
  if (fileName.empty())
    throw EInOutError(u"No addendum folder is set; the addendum \"" + FName +
                      u"\" cannot be saved.");
  const std::filesystem::path path = platform::PathFromText(fileName);
  // Another run (a shared folder, a second review) may have added words since this one
  // read the file: the file as it is now, under the lock every saver takes, gets this
  // run's new words, so neither run's words are lost.
  const platform::TFileLock lock(path, kSaveLockWait);
  if (lock.State() == platform::TFileLock::TState::Busy)
    throw EInOutError(u"Cannot write addendum file " + fileName +
                      u": another program is writing it.");
  std::vector<std::u16string> entries;
  if (platform::FileExists(path)) {
    const platform::FileContents contents =
        platform::ReadFileUpTo(path, platform::kStoredFileSizeLimit);
    if (contents.status == platform::FileContents::Unreadable) {
      FDamage = TFileDamage::Unreadable;
      throw EInOutError(u"Cannot read addendum file " + fileName +
                        u"; it is left unchanged so none of its words are lost.");
    }
    if (contents.status == platform::FileContents::TooLarge) {
      FDamage = TFileDamage::TooLarge;
      throw EInOutError(
          u"Addendum file " + fileName +
          u" is too large to be an addendum (more than 64 MB); it is left unchanged.");
    }
    entries = DecodeTextFileLines(contents.bytes);
  }
  FDamage = TFileDamage::None;
  if (entries.empty())
    entries = HeaderLines();
  std::unordered_set<std::u16string> present(entries.begin(), entries.end());
  for (const std::u16string& word : FUnsaved) {
    if (present.insert(word).second)
      entries.push_back(word);
  }
  std::u16string reason;
  if (!platform::WriteFileReplacing(path, EncodeAddendumFile(entries), reason))
    throw EInOutError(u"Cannot write addendum file " + fileName + u": " + reason);
  ReplaceEntries(std::move(entries));
  FTimeStamp = platform::FileAge(path);
  FIsDirty = false;
  FUnsaved.clear();
}

}  // namespace qv
