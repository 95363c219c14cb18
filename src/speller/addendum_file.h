// One addendum: a user's own word list, its words in memory and its file
// BaseDir + BaseName + Name + ".txt" (UTF-8 with byte-order mark, CR LF after every line).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qv {

class TOsAddendumFilesList;

// The first two lines of a new addendum.
inline constexpr std::u16string_view kAddendumHeaderLine =
    u"# Addendum file for Ostrane Quarvel Spell Checker";
inline constexpr std::u16string_view kAddendumHeaderEnd = u"#";

// The name with every character that a file name cannot hold (" * / : < > ? \ | and the
// control characters) made an underscore.
std::u16string AddendumFileSafeName(std::u16string_view aName);

class TOsAddendumFile {
 public:
  // Active and clean; the entries are read at once.
  TOsAddendumFile(TOsAddendumFilesList& aParent, std::u16string_view aName);
  virtual ~TOsAddendumFile();
  TOsAddendumFile(const TOsAddendumFile&) = delete;
  TOsAddendumFile& operator=(const TOsAddendumFile&) = delete;

  const std::u16string& Name() const { return FName; }
  bool IsActive() const { return FIsActive; }
  void SetIsActive(bool aValue) { FIsActive = aValue; }
  bool IsDirty() const { return FIsDirty; }
  void SetIsDirty(bool aValue) { FIsDirty = aValue; }
  // The file's lines as read, followed by the words added since.
  const std::vector<std::u16string>& Entries() const { return FEntries; }
  // The file's age when the entries were last read; -1 when never read or missing then.
  std::int32_t TimeStamp() const { return FTimeStamp; }

  // Re-reads the file when its age differs from the one last read (always when it has no
  // age); the words added since the last save stay among the entries.
  void Refresh();
  // Writes the file when dirty: the file as it is on disk now, with the words added here
  // since the last save, under a lock that other savers of the file take too. Raises
  // EInOutError with the system's reason when it cannot, staying dirty.
  void SaveToDisk();
  // The words in memory, to return to when a save of words just added fails.
  struct TWordsState {
    std::vector<std::u16string> Entries;
    std::vector<std::u16string> Unsaved;
    bool IsDirty = false;
  };
  TWordsState WordsState() const { return {FEntries, FUnsaved, FIsDirty}; }
  void RestoreWords(TWordsState aState);
  // Appends the word unless an entry equals it exactly.
  void Add(std::u16string_view aWord);
  // Empty while the list has no folder.
  std::u16string GetFileName() const;
  std::u16string FileName() const { return GetFileName(); }

 private:
  void ReplaceEntries(std::vector<std::u16string> aEntries);

  std::u16string FName;
  bool FIsActive = true;
  bool FIsDirty = false;
  std::vector<std::u16string> FEntries;
  TOsAddendumFilesList* FParent;
  std::int32_t FTimeStamp = -1;
  // The entries again, for the exact lookups of Add.
  std::unordered_set<std::u16string> FEntrySet;
  // The words added since the last save: a re-read keeps them.
  std::vector<std::u16string> FUnsaved;
  // The file exists but its last read failed, or it is too large to be an addendum:
  // writing it now would lose its words.
  enum class TFileDamage { None, Unreadable, TooLarge };
  TFileDamage FDamage = TFileDamage::None;
};

}  // namespace qv
