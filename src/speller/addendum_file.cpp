#include "speller/addendum_file.h"

#include <optional>
#include <utility>

#include "common/io_error.h"
#include "platform/files.h"
#include "speller/addendum_files_list.h"
#include "speller/addendum_formats.h"

namespace qv {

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
  FEntrySet.clear();
  FEntrySet.insert(FEntries.begin(), FEntries.end());
}

void TOsAddendumFile::Refresh() {
  const std::u16string fileName = GetFileName();
  const std::filesystem::path path = platform::PathFromText(fileName);
  const std::int32_t age = fileName.empty() ? -1 : platform::FileAge(path);
  if (FTimeStamp == -1 || FTimeStamp != age) {
    if (age != -1) {
      const std::optional<std::string> bytes = platform::ReadWholeFile(path);
      if (!bytes) {
        // Kept as they are, and tried again at the next refresh.
        FUnreadable = true;
        return;
      }
      ReplaceEntries(DecodeTextFileLines(*bytes));
    } else {
      ReplaceEntries({});
    }
    FUnreadable = false;
  }
  if (FEntries.empty()) {
    ReplaceEntries({std::u16string(kAddendumHeaderLine), std::u16string(kAddendumHeaderEnd)});
  }
  FTimeStamp = age;
}

void TOsAddendumFile::Add(std::u16string_view aWord) {
  std::u16string word(aWord);
  if (FEntrySet.contains(word))
    return;
  FEntries.push_back(word);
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
  if (FUnreadable)
    throw EInOutError(u"Cannot read addendum file " + fileName +
                      u"; it is left unchanged so none of its words are lost.");
  if (!platform::WriteFileReplacing(platform::PathFromText(fileName), EncodeAddendumFile(FEntries)))
    throw EInOutError(u"Cannot write addendum file " + fileName);
  FIsDirty = false;
}

}  // namespace qv
