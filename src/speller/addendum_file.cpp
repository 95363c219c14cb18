/*
 * Keeps one word list in memory in step with its text file. FEntries holds the lines in order,
 * FEntrySet the same lines for lookup, and FUnsaved the words added since the last save, which
 * Refresh puts back after a re-read. Refresh also notes in FDamage when an existing file could not
 * be read, and SaveToDisk then refuses to overwrite it. Folder and base name are asked of the
 * parent list on each use, so the parent must outlive this object.
 */
#include "speller/addendum_file.h"

#include <optional>
#include <utility>

#include "common/io_error.h"
#include "platform/files.h"
#include "speller/addendum_files_list.h"
#include "speller/addendum_formats.h"

namespace qv {

// The length stays the same, but different names can become equal: a/b and a:b both give a_b.
std::u16string AddendumFileSafeName(std::u16string_view aName) {
  std::u16string name(aName);
  for (char16_t& c : name) {
    if (std::u16string_view(u"\"*/:<>?\\|").find(c) != std::u16string_view::npos)
      c = u'_';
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
  // Taken before the read, so an edit made while the file is being read can still show up as a
  // different age next time.
  const std::int32_t age = exists ? platform::FileAge(path) : -1;
  // An age of -1 cannot reveal a change, so it always leads to a new read. A file that has
  // vanished since the last read also arrives here and counts as empty, leaving the header and the
  // unsaved words.
  if (FTimeStamp == -1 || FTimeStamp != age) {
    std::vector<std::u16string> lines;
    if (exists) {
      const platform::FileContents contents =
          platform::ReadFileUpTo(path, platform::kStoredFileSizeLimit);
      if (contents.status != platform::FileContents::Read) {
        // Kept as they are, and tried again at the next refresh.
        FDamage = contents.status == platform::FileContents::TooLarge ? TFileDamage::TooLarge
                                                                      : TFileDamage::Unreadable;
        // Leaves before FTimeStamp is updated: the old stamp is still -1 or differs from the
        // file's age, which is what brings about the next attempt.
        return;
      }
      lines = DecodeTextFileLines(contents.bytes);
    }
    FDamage = TFileDamage::None;
    if (lines.empty())
      lines = {std::u16string(kAddendumHeaderLine), std::u16string(kAddendumHeaderEnd)};
    ReplaceEntries(std::move(lines));
    // Words not yet saved would otherwise be lost to an edit made outside meanwhile.
    if (!FIsDirty)
      FUnsaved.clear();
    for (const std::u16string& word : FUnsaved) {
      // A word that the file has gained in the meantime is not listed twice.
      if (FEntrySet.insert(word).second)
        FEntries.push_back(word);
    }
  }
  if (FEntries.empty()) {
    ReplaceEntries({std::u16string(kAddendumHeaderLine), std::u16string(kAddendumHeaderEnd)});
  }
  FTimeStamp = age;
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
  if (FDamage == TFileDamage::Unreadable)
    throw EInOutError(u"Cannot read addendum file " + fileName +
                      u"; it is left unchanged so none of its words are lost.");
  if (FDamage == TFileDamage::TooLarge)
    throw EInOutError(u"Addendum file " + fileName +
                      u" is too large to be an addendum (more than 64 MB); it is left unchanged.");
  if (!platform::WriteFileReplacing(platform::PathFromText(fileName), EncodeAddendumFile(FEntries)))
    throw EInOutError(u"Cannot write addendum file " + fileName);
  // FTimeStamp is left alone, so the next Refresh sees the age of the file just written and reads
  // it back.
  FIsDirty = false;
  FUnsaved.clear();
}

}  // namespace qv
