#include "speller/addendum_files_list.h"

#include <exception>
#include <optional>

#include "platform/files.h"
#include "platform/user_settings.h"
#include "speller/addendum_formats.h"

namespace qv {

namespace {

char16_t AsciiLower(char16_t aChar) {
  return aChar >= u'A' && aChar <= u'Z' ? static_cast<char16_t>(aChar - u'A' + u'a') : aChar;
}

bool SameNameIgnoringAsciiCase(std::u16string_view aLeft, std::u16string_view aRight) {
  if (aLeft.size() != aRight.size())
    return false;
  for (std::size_t i = 0; i < aLeft.size(); ++i) {
    if (AsciiLower(aLeft[i]) != AsciiLower(aRight[i]))
      return false;
  }
  return true;
}

// An existing folder with a trailing delimiter, or empty.
std::u16string ExistingFolder(std::u16string_view aFolder) {
  if (aFolder.empty() || !platform::DirectoryExists(platform::PathFromText(aFolder)))
    return {};
  return platform::IncludeTrailingPathDelimiter(aFolder);
}

}  // namespace

TOsAddendumFilesList::TOsAddendumFilesList(std::u16string aBaseName)
    : FBaseName(std::move(aBaseName)) {
  const std::optional<std::u16string> folder =
      platform::ReadUserSetting(kAddendumSettingsKey, kAddendumsDirValue);
  FBaseDir = ExistingFolder(folder.value_or(u""));
}

TOsAddendumFilesList::TOsAddendumFilesList(std::u16string aBaseName, std::u16string_view aBaseDir)
    : FBaseName(std::move(aBaseName)), FBaseDir(ExistingFolder(aBaseDir)) {}

TOsAddendumFilesList::~TOsAddendumFilesList() = default;

void TOsAddendumFilesList::SetBaseDir(const std::u16string& aValue) {
  if (aValue == FBaseDir)
    return;
  FBaseDir = aValue;
  platform::WriteUserSetting(kAddendumSettingsKey, kAddendumsDirValue, aValue);
  Clear();
  LoadFromDisk();
}

std::vector<std::unique_ptr<TOsAddendumFile>>::const_iterator TOsAddendumFilesList::Locate(
    std::u16string_view aName) const {
  // Names are kept in their file-safe form, so a name is looked up in that form too: two
  // spellings of one file name never become two addendums writing the same file.
  const std::u16string name = AddendumFileSafeName(aName);
  for (auto it = FList.begin(); it != FList.end(); ++it) {
    if (SameNameIgnoringAsciiCase((*it)->Name(), name))
      return it;
  }
  return FList.end();
}

TOsAddendumFile* TOsAddendumFilesList::FindAddendum(std::u16string_view aName) const {
  const auto found = Locate(aName);
  return found == FList.end() ? nullptr : found->get();
}

TOsAddendumFile* TOsAddendumFilesList::AddAddendum(std::u16string_view aName) {
  if (TOsAddendumFile* existing = FindAddendum(aName))
    return existing;
  FList.push_back(std::make_unique<TOsAddendumFile>(*this, aName));
  return FList.back().get();
}

void TOsAddendumFilesList::DeleteAddendum(std::u16string_view aName) {
  const auto found = Locate(aName);
  if (found == FList.end())
    return;
  const std::u16string fileName = (*found)->GetFileName();
  if (!fileName.empty())
    platform::DeleteFileAt(platform::PathFromText(fileName));
  FList.erase(found);
}

TOsAddendumFile* TOsAddendumFilesList::GetAddendum(std::int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= AddendumCount())
    return nullptr;
  return FList[static_cast<std::size_t>(aIndex)].get();
}

void TOsAddendumFilesList::Clear() {
  FList.clear();
}

void TOsAddendumFilesList::Refresh() {
  for (const auto& addendum : FList)
    addendum->Refresh();
}

std::u16string TOsAddendumFilesList::ConfigFileName() const {
  return platform::IncludeTrailingPathDelimiter(FBaseDir) + FBaseName + u"addendums.cfg";
}

void TOsAddendumFilesList::LoadFromDisk() {
  std::u16string text;
  if (!FBaseDir.empty()) {
    const std::filesystem::path path = platform::PathFromText(ConfigFileName());
    if (platform::FileExists(path)) {
      if (const std::optional<std::string> bytes = platform::ReadWholeFile(path))
        text = DecodeUtf16LE(*bytes);
    }
  }
  SetAsBuffer(text);
}

void TOsAddendumFilesList::SaveToDisk() {
  if (FBaseDir.empty())
    return;
  // Best effort: the list is written again after the next review.
  platform::WriteFileReplacing(platform::PathFromText(ConfigFileName()), EncodeUtf16LE(AsBuffer()));
  std::exception_ptr firstError;
  for (const auto& addendum : FList) {
    if (!addendum->IsDirty())
      continue;
    try {
      addendum->SaveToDisk();
    } catch (...) {
      if (!firstError)
        firstError = std::current_exception();
    }
  }
  if (firstError)
    std::rethrow_exception(firstError);
}

std::u16string TOsAddendumFilesList::AsBuffer() const {
  std::u16string text;
  for (const auto& addendum : FList) {
    text += addendum->IsActive() ? u'1' : u'0';
    text += addendum->Name();
    text += u"\r\n";
  }
  return text;
}

void TOsAddendumFilesList::SetAsBuffer(std::u16string_view aValue) {
  Clear();
  for (const TAddendumConfigLine& line : ParseAddendumConfig(aValue))
    AddAddendum(line.Name)->SetIsActive(line.State == u'1');
}

}  // namespace qv
