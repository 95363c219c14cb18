#include "plugin/stored_state.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "common/utf.h"
#include "platform/files.h"
#include "platform/temp_folder.h"

namespace qv {

namespace {

void PutInt32(TSettingsRecord& aRecord, std::size_t aOffset, std::uint32_t aValue) {
  // Lowest byte first whatever the machine's own order: 0x0102 is stored as 02 01 00 00.
  for (int i = 0; i < 4; ++i)
    aRecord[aOffset + i] = static_cast<unsigned char>(aValue >> (8 * i));
}

std::uint32_t GetInt32(std::string_view aBytes, std::size_t aOffset) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    // The cast to unsigned char comes first because plain char may be signed: byte 0x80 would
    // otherwise widen to 0xFFFFFF80 and set every higher bit.
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(aBytes[aOffset + i])) << (8 * i);
  }
  return value;
}

constexpr std::size_t kGenerationOffset = 16;

// A reader that finds the pair changing under it tries again this often, a short pause
// apart (a replace takes far less).
constexpr int kReadAttempts = 8;
constexpr std::chrono::milliseconds kReadRetryPause{5};

// How many taken generation names a store steps over before it gives up.
constexpr int kGenerationAttempts = 64;

constexpr std::string_view kWordListExtension = ".items";

std::uint32_t NextGeneration(std::uint32_t aGeneration) {
  return aGeneration == std::numeric_limits<std::uint32_t>::max() ? 1 : aGeneration + 1;
}

std::string_view AsBytes(const TSettingsRecord& aRecord) {
  return {reinterpret_cast<const char*>(aRecord.data()), aRecord.size()};
}

// One part of the pair as a reader finds it.
struct TPart {
  enum Status { kMissing, kRead, kUnusable, kUnreadable };
  Status status = kMissing;
  std::string bytes;  // kRead only
  bool operator==(const TPart&) const = default;
};

// aRequiredSize 0 takes any size up to the stored-file limit; another size or a larger
// file is unusable (damaged), one that exists and cannot be read unreadable.
TPart ReadPart(const std::filesystem::path& aPath, std::uintmax_t aRequiredSize) {
  TPart part;
  if (!platform::FileExists(aPath))
    return part;
  platform::FileContents contents = platform::ReadFileUpTo(aPath, platform::kStoredFileSizeLimit);
  switch (contents.status) {
    case platform::FileContents::Read:
      if (aRequiredSize != 0 && contents.bytes.size() != aRequiredSize) {
        part.status = TPart::kUnusable;
      } else {
        part.status = TPart::kRead;
        part.bytes = std::move(contents.bytes);
      }
      break;
    case platform::FileContents::TooLarge:
      part.status = TPart::kUnusable;
      break;
    case platform::FileContents::Unreadable:
      // Gone since it was seen: as good as missing.
      part.status = platform::FileExists(aPath) ? TPart::kUnreadable : TPart::kMissing;
      break;
  }
  return part;
}

// The generation of a word-list name of WordListFileOf: nullopt for any other name.
std::optional<std::uint32_t> GenerationOfName(const TStoredStatePaths& aPaths,
                                              const std::filesystem::path& aName) {
  if (aName == aPaths.wordListFile.filename())
    return 0;
  // Compared in the system's own form: a name of any other file may not convert.
  using TNative = std::filesystem::path::string_type;
  const TNative& name = aName.native();
  TNative prefix = aPaths.settingsFile.filename().native();
  prefix += '.';
  const TNative extension = std::filesystem::path(std::string(kWordListExtension)).native();
  if (name.size() <= prefix.size() + extension.size() || !name.starts_with(prefix) ||
      !name.ends_with(extension)) {
    return std::nullopt;
  }
  const auto digits = std::basic_string_view<TNative::value_type>(name).substr(
      prefix.size(), name.size() - prefix.size() - extension.size());
  if (digits.size() > 10 || digits[0] == '0')
    return std::nullopt;
  std::uint64_t value = 0;
  for (const auto digit : digits) {
    if (digit < '0' || digit > '9')
      return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  if (value > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// Word lists that no record names and that were last written long ago: left by a store
// that was killed, or not removed because a reader held them open. A fresh one may be a
// store still in progress in another process, and the current record's is never touched.
void RemoveStaleWordLists(const TStoredStatePaths& aPaths) {
  const TPart record = ReadPart(aPaths.settingsFile, kSettingsRecordSize);
  if (record.status != TPart::kRead)
    return;
  const std::uint32_t current = RecordGeneration(record.bytes);
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  std::filesystem::directory_iterator it(aPaths.settingsFile.parent_path(), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::optional<std::uint32_t> generation = GenerationOfName(aPaths, it->path().filename());
    if (!generation || *generation == current)
      continue;
    std::error_code entryError;
    if (!it->is_regular_file(entryError) || entryError)
      continue;
    const auto written = it->last_write_time(entryError);
    if (!entryError && now - written > platform::kStaleTemporaryAge)
      platform::DeleteFileAt(it->path());
  }
}

}  // namespace

std::filesystem::path WordListFileOf(const TStoredStatePaths& aPaths, std::uint32_t aGeneration) {
  if (aGeneration == 0)
    return aPaths.wordListFile;
  std::filesystem::path name = aPaths.settingsFile.filename();
  name += "." + std::to_string(aGeneration) + std::string(kWordListExtension);
  return aPaths.settingsFile.parent_path() / name;
}

namespace {

std::optional<std::filesystem::path>& StoredStateFolderOverride() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

void SetStoredStateFolderOverride(const std::filesystem::path& aFolder) {
  StoredStateFolderOverride() = aFolder;
}

std::optional<TStoredStatePaths> StoredStatePaths() {
  std::filesystem::path folder;
  if (StoredStateFolderOverride()) {
    folder = *StoredStateFolderOverride();
  } else {
    const auto temp = platform::TempFolder();
    if (!temp)
      return std::nullopt;
    folder = *temp / "Quarvel";
  }
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  TStoredStatePaths paths;
  paths.settingsFile = folder / "QuarvelQASpellerF1.cfg";
  paths.wordListFile = folder / "QuarvelQASpellerF1.cfg.items";
  return paths;
}

std::optional<std::string> ReadStoredFile(const std::filesystem::path& aPath,
                                          std::uintmax_t aRequiredSize) {
  if (!platform::FileExists(aPath))
    return std::nullopt;
  if (aRequiredSize != 0) {
    std::error_code error;
    if (std::filesystem::file_size(aPath, error) != aRequiredSize || error)
      return std::nullopt;
  }
  platform::FileContents contents = platform::ReadFileUpTo(aPath, platform::kStoredFileSizeLimit);
  if (contents.status != platform::FileContents::Read)
    return std::nullopt;
  return std::move(contents.bytes);
}

TSettingsRecord FormatSettingsRecord(TWorkingMode aMode, TQVSpellerOptions aOptions,
                                     std::uint32_t aGeneration) {
  TSettingsRecord record{};
  record[0] = 0xA5;
  record[1] = 0x5A;
  PutInt32(record, 4, aMode);
  PutInt32(record, 8, kSpellerOptionCount);
  PutInt32(record, 12, SpellerOptionsToInt(aOptions));
  PutInt32(record, kGenerationOffset, aGeneration);
  return record;
}

std::uint32_t RecordGeneration(std::string_view aRecord) {
  return aRecord.size() == kSettingsRecordSize ? GetInt32(aRecord, kGenerationOffset) : 0;
}

TStoredPair ReadStoredPair(const TStoredStatePaths& aPaths) {
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    if (attempt > 0)
      std::this_thread::sleep_for(kReadRetryPause);
    const TPart record = ReadPart(aPaths.settingsFile, kSettingsRecordSize);
    // Locked, perhaps while being replaced: its list cannot be known.
    if (record.status == TPart::kUnreadable)
      continue;
    const bool usable = record.status == TPart::kRead;
    TPart list = ReadPart(WordListFileOf(aPaths, usable ? RecordGeneration(record.bytes) : 0), 0);
    // The list is the record's own only while the record stays the same: a store may have
    // put a new record in place and removed this list meanwhile (or, where a replace is
    // not atomic, the record may have been missing for a moment).
    if (ReadPart(aPaths.settingsFile, kSettingsRecordSize) != record)
      continue;
    TStoredPair pair;
    if (usable)
      pair.record = record.bytes;
    if (list.status == TPart::kRead)
      pair.wordList = std::move(list.bytes);
    return pair;
  }
  return {};
}

bool WriteStoredPair(const TStoredStatePaths& aPaths, TWorkingMode aMode,
                     TQVSpellerOptions aOptions, std::string_view aWordList) {
  const TPart current = ReadPart(aPaths.settingsFile, kSettingsRecordSize);
  const std::uint32_t previous =
      current.status == TPart::kRead ? RecordGeneration(current.bytes) : 0;
  // Taken exclusively, so that two stores at once never write one list.
  std::uint32_t generation = previous;
  std::filesystem::path list;
  bool taken = false;
  for (int attempt = 0; attempt < kGenerationAttempts && !taken; ++attempt) {
    generation = NextGeneration(generation);
    list = WordListFileOf(aPaths, generation);
    switch (platform::CreateNewFile(list)) {
      case platform::NewFile::kCreated:
        taken = true;
        break;
      case platform::NewFile::kExists:
        break;
      case platform::NewFile::kFailed:
        return false;
    }
  }
  if (!taken)
    return false;
  const TSettingsRecord record = FormatSettingsRecord(aMode, aOptions, generation);
  if (!platform::WriteFileReplacing(list, aWordList) ||
      !platform::WriteFileReplacing(aPaths.settingsFile, AsBytes(record))) {
    platform::DeleteFileAt(list);
    return false;
  }
  // Superseded only now; a reader that still holds it open keeps it (and on Windows keeps
  // it in place until a later store finds it stale).
  platform::DeleteFileAt(WordListFileOf(aPaths, previous));
  RemoveStaleWordLists(aPaths);
  return true;
}

void ApplySettingsRecord(std::string_view aBytes, TWorkingMode& aMode,
                         TQVSpellerOptions& aOptions) {
  if (aBytes.size() != kSettingsRecordSize)
    return;
  // The plug-in writes only 0 and 1; any other value is no mode and keeps the current one.
  const auto mode = static_cast<unsigned char>(aBytes[4]);
  if (mode == wmDiscard || mode == wmAccept)
    aMode = static_cast<TWorkingMode>(mode);
  // Compared as signed: a stored 0xFFFFFFFF reads as -1 and leaves the options alone.
  if (static_cast<std::int32_t>(GetInt32(aBytes, 8)) > 0) {
    aOptions = IntToSpellerOptions(GetInt32(aBytes, 12));
  }
}

void LoadWordList(std::string_view aBytes, TUnknownWordList& aList) {
  std::u16string text = DecodeUtf16LE(aBytes);
  // Without a U+0000 find returns npos, and the smaller value, the size, keeps the whole text.
  text.resize(std::min(text.find(u'\0'), text.size()));
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Skips whole runs of line ends, so blank lines and the LF of a CR LF add no empty words.
    while (pos < text.size() && (text[pos] == u'\r' || text[pos] == u'\n'))
      ++pos;
    const std::size_t end = text.find_first_of(u"\r\n", pos);
    const std::size_t stop = end == std::u16string::npos ? text.size() : end;
    if (stop > pos)
      aList.Add(std::u16string_view(text).substr(pos, stop - pos), nullptr);
    // Steps over one line-end character only. In ab CR LF cd the first word stops at 2, pos
    // becomes 3, and the skip above passes the LF so that the next word starts at 4.
    pos = stop == text.size() ? stop : stop + 1;
  }
}

std::string FormatWordList(const TUnknownWordList& aList) {
  std::string bytes;
  for (std::int32_t i = 0; i < aList.Count(); ++i) {
    AppendUtf16LE(bytes, aList.GetUnknownWord(i)->Text());
    AppendUtf16LE(bytes, u"\r\n");
  }
  return bytes;
}

}  // namespace qv
