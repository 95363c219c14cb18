/*
 * Keeps the addendums in file order, with an index by folded name over the same objects, and moves
 * them to and from the configuration text. Construction only settles the folder; the list stays
 * empty until LoadFromDisk parses the configuration. Loading also records how faithfully the list
 * reproduces that file, and SaveToDisk relies on this record to decide whether the configuration
 * may be written. Each addendum asks the list for its folder whenever it needs its path, so the
 * folder must be set before addendums are added.
 */
#include "speller/addendum_files_list.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "common/utf.h"
#include "platform/files.h"
#include "platform/user_settings.h"
#include "speller/addendum_formats.h"

namespace qv {

namespace {

// Names are kept in their file-safe form, so a name is looked up in that form too: two
// spellings of one file name never become two addendums writing the same file.
std::u16string IndexKey(std::u16string_view aName) {
  // "A/B" and "a_b" both give the key "a_b". Letters outside A to Z are not folded.
  std::u16string key = AddendumFileSafeName(aName);
  for (char16_t& c : key)
    c = AsciiLower(c);
  return key;
}

// The text after the last CR LF when it has the form of a configuration line.
std::u16string UnendedLastLine(std::u16string_view aText) {
  const std::size_t lastEnd = aText.rfind(u"\r\n");
  std::u16string_view line =
      lastEnd == std::u16string_view::npos ? aText : aText.substr(lastEnd + 2);
  if (line.starts_with(u'\uFEFF'))
    line.remove_prefix(1);
  // A state character without a name is not worth keeping, and the minimum of two characters lets
  // ConfigurationToWrite cut the first one off. The explicit length 3 makes the NUL part of the
  // searched set.
  if (line.size() < 2 || (line[0] != u'0' && line[0] != u'1') ||
      line.find_first_of(std::u16string_view(u"\r\n\0", 3)) != std::u16string_view::npos) {
    return {};
  }
  return std::u16string(line);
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
  // The deletions, ticks and words of the old folder are written there first; when its
  // addendums cannot be saved the folder stays, so their words are not dropped.
  SaveToDisk();
  // Must follow the save: addendums build their paths from FBaseDir, so the old ones would
  // otherwise write into the new folder.
  FBaseDir = aValue;
  platform::WriteUserSetting(kAddendumSettingsKey, kAddendumsDirValue, aValue);
  Clear();
  LoadFromDisk();
}

TOsAddendumFile* TOsAddendumFilesList::FindAddendum(std::u16string_view aName) const {
  const auto found = FIndex.find(IndexKey(aName));
  return found == FIndex.end() ? nullptr : found->second;
}

TOsAddendumFile* TOsAddendumFilesList::AddAddendum(std::u16string_view aName) {
  std::u16string key = IndexKey(aName);
  // An existing addendum keeps its spelling and state: adding "MAIN" after "Main" returns "Main".
  if (const auto found = FIndex.find(key); found != FIndex.end())
    return found->second;
  FList.push_back(std::make_unique<TOsAddendumFile>(*this, aName));
  TOsAddendumFile* added = FList.back().get();
  // The index holds plain pointers; they survive growth of FList because each addendum is
  // allocated separately.
  FIndex.emplace(std::move(key), added);
  return added;
}

void TOsAddendumFilesList::DeleteAddendum(std::u16string_view aName) {
  const auto indexed = FIndex.find(IndexKey(aName));
  if (indexed == FIndex.end())
    return;
  const auto found = std::find_if(FList.begin(), FList.end(), [&](const auto& aAddendum) {
    return aAddendum.get() == indexed->second;
  });
  // The search above still reads this index entry, so it goes only now; the path is likewise taken
  // before the addendum is destroyed.
  FIndex.erase(indexed);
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
  // Words not yet saved are dropped with their addendums, so SetBaseDir saves before it gets here.
  FIndex.clear();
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
  FConfigOnDisk = TConfigOnDisk::Reproduced;
  FUnendedLastLine.clear();
  FMarkedFirstName.clear();
  std::optional<std::string> bytes;
  if (!FBaseDir.empty()) {
    const std::filesystem::path path = platform::PathFromText(ConfigFileName());
    if (platform::FileExists(path)) {
      platform::FileContents contents =
          platform::ReadFileUpTo(path, platform::kStoredFileSizeLimit);
      if (contents.status == platform::FileContents::Read)
        bytes = std::move(contents.bytes);
      else if (contents.status == platform::FileContents::TooLarge)
        FConfigOnDisk = TConfigOnDisk::Kept;
      else
        FConfigOnDisk = TConfigOnDisk::Unreadable;
    }
  }
  const std::u16string text = bytes ? DecodeUtf16LE(*bytes) : std::u16string();
  SetAsBuffer(text);
  // Taken from the parsed list, not from the text, so that lines lost in parsing do not count as a
  // change by the user.
  FLoadedBuffer = AsBuffer();
  // "1Main", CR LF, "0Old" comes back as "1Main", CR LF: the bytes differ, the file is marked Kept
  // and "0Old" is remembered.
  if (bytes && EncodeUtf16LE(FLoadedBuffer) != *bytes) {
    FConfigOnDisk = TConfigOnDisk::Kept;
    FUnendedLastLine = UnendedLastLine(text);
    // With a leading mark, the mark is taken as the state, so "1Main" becomes the name of an
    // inactive addendum.
    if (text.starts_with(u'\uFEFF') && AddendumCount() > 0) {
      const std::u16string& name = GetAddendum(0)->Name();
      if (name.starts_with(u'0') || name.starts_with(u'1'))
        FMarkedFirstName = name;
    }
  }
}

std::optional<std::u16string> TOsAddendumFilesList::ConfigurationToWrite() const {
  if (FConfigOnDisk == TConfigOnDisk::Unreadable)
    return std::nullopt;
  if (FConfigOnDisk == TConfigOnDisk::Reproduced)
    return AsBuffer();
  if (AsBuffer() == FLoadedBuffer)
    return std::nullopt;
  std::u16string text;
  // For a marked "1Main" still inactive, "1Main" is written and the next load reads an active
  // "Main"; once ticked, it is written as "11Main".
  for (const auto& addendum : FList) {
    // Written as the user wrote it, without the mark, unless the user changed its state.
    if (!FMarkedFirstName.empty() && addendum->Name() == FMarkedFirstName && !addendum->IsActive())
      text += addendum->Name();
    else
      text += (addendum->IsActive() ? u"1" : u"0") + addendum->Name();
    text += u"\r\n";
  }
  // An addendum added under that name since loading takes precedence, so the name is not listed
  // twice.
  if (!FUnendedLastLine.empty() && FindAddendum(FUnendedLastLine.substr(1)) == nullptr)
    text += FUnendedLastLine + u"\r\n";
  return text;
}

void TOsAddendumFilesList::SaveToDisk() {
  if (FBaseDir.empty())
    return;
  // Best effort: the list is written again after the next review.
  if (const std::optional<std::u16string> text = ConfigurationToWrite()) {
    platform::WriteFileReplacing(platform::PathFromText(ConfigFileName()), EncodeUtf16LE(*text));
  }
  // One failing addendum must not keep the others from being saved; it stays dirty for a later
  // attempt.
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
    // Names hold no control characters, so none can break its line in two.
    text += addendum->Name();
    text += u"\r\n";
  }
  return text;
}

void TOsAddendumFilesList::SetAsBuffer(std::u16string_view aValue) {
  Clear();
  // When two lines share a key, the later state wins at the earlier position: "1Main" then "0MAIN"
  // leaves one inactive "Main".
  for (const TAddendumConfigLine& line : ParseAddendumConfig(aValue))
    AddAddendum(line.Name)->SetIsActive(line.State == u'1');
}

}  // namespace qv
