// All addendums of the plug-in: their common folder (remembered per user), the
// configuration file BaseDir + BaseName + "addendums.cfg" that lists them with their
// state, and the addendums themselves in the order of that file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "speller/addendum_file.h"

namespace qv {

// Where the addendum folder is remembered.
inline constexpr std::u16string_view kAddendumSettingsKey = u"Software\\Ostrane\\Quarvel\\Speller";
inline constexpr std::u16string_view kAddendumsDirValue = u"AddendumsDir";

class TOsAddendumFilesList {
 public:
  // Empty list; the folder is the one remembered for the user, when it exists.
  explicit TOsAddendumFilesList(std::u16string aBaseName);
  // Empty list with the given folder, for one run only: nothing is remembered.
  TOsAddendumFilesList(std::u16string aBaseName, std::u16string_view aBaseDir);
  virtual ~TOsAddendumFilesList();
  TOsAddendumFilesList(const TOsAddendumFilesList&) = delete;
  TOsAddendumFilesList& operator=(const TOsAddendumFilesList&) = delete;

  const std::u16string& BaseName() const { return FBaseName; }
  void SetBaseName(std::u16string aValue) { FBaseName = std::move(aValue); }
  // Empty when no folder is set.
  const std::u16string& BaseDir() const { return FBaseDir; }
  // Saves the list in the old folder, then remembers the new one and reloads the list
  // from it. Raises the save's error, keeping the old folder, when an addendum of the old
  // folder cannot be written.
  void SetBaseDir(const std::u16string& aValue);

  // The existing addendum of that name, or a new one at the end.
  TOsAddendumFile* AddAddendum(std::u16string_view aName);
  // Removes the addendum and deletes its file; the configuration is not written here.
  void DeleteAddendum(std::u16string_view aName);
  TOsAddendumFile* FindAddendum(std::u16string_view aName) const;
  std::int32_t AddendumCount() const { return static_cast<std::int32_t>(FList.size()); }
  // Null when the index is outside the list.
  TOsAddendumFile* GetAddendum(std::int32_t aIndex) const;
  // Releases every addendum; files stay.
  void Clear();
  void Refresh();
  // Rebuilds the list from the configuration file; a missing or unreadable one gives an
  // empty list.
  void LoadFromDisk();
  // Writes the configuration (failures are ignored) and every dirty addendum; raises the
  // first addendum's write error after trying all of them. Does nothing without a folder.
  // A configuration that could not be read is not written over; one that the list does
  // not reproduce (damaged, too large, a line without its end) is written only once the
  // list has changed, and then keeps the lines its reading dropped.
  void SaveToDisk();

  // "1" or "0", the name and CR LF per addendum, in list order.
  std::u16string AsBuffer() const;
  void SetAsBuffer(std::u16string_view aValue);

  std::u16string ConfigFileName() const;

 private:
  // How the configuration file on disk relates to the list read from it.
  enum class TConfigOnDisk {
    Reproduced,  // the list writes it back as it was (or there is none)
    Unreadable,  // it exists but could not be read: never written over
    Kept,        // damaged, too large or not reproduced: left alone until the list changes
  };

  // The configuration text to write, or nothing when the file is to stay as it is.
  std::optional<std::u16string> ConfigurationToWrite() const;

  std::vector<std::unique_ptr<TOsAddendumFile>> FList;
  std::u16string FBaseName;
  std::u16string FBaseDir;
  // Every addendum under its name with A to Z folded, for the lookups of a long list.
  std::unordered_map<std::u16string, TOsAddendumFile*> FIndex;
  TConfigOnDisk FConfigOnDisk = TConfigOnDisk::Reproduced;
  // The list's text just after loading, to tell whether it changed since.
  std::u16string FLoadedBuffer;
  // A last line without CR LF, which the reading leaves out, written back with the list.
  std::u16string FUnendedLastLine;
  // The addendum whose state was read from a leading byte-order mark: its name begins
  // with the real state character.
  std::u16string FMarkedFirstName;
};

}  // namespace qv
