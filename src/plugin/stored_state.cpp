/*
 * Converts the state kept between runs to and from bytes, and locates and reads its files; writing
 * them is left to the caller. The settings form a fixed-size little-endian record and the words
 * UTF-16LE lines, and what the Format functions produce is what ApplySettingsRecord and
 * LoadWordList take back. Reading is forgiving: a missing or oversized file yields nothing, and a
 * record of the wrong size leaves the caller's values as they were.
 */
#include "plugin/stored_state.h"

#include <algorithm>
#include <system_error>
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

}  // namespace

std::optional<TStoredStatePaths> StoredStatePaths() {
  const auto temp = platform::TempFolder();
  if (!temp)
    return std::nullopt;
  const std::filesystem::path folder = *temp / "Quarvel";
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

TSettingsRecord FormatSettingsRecord(TWorkingMode aMode, TQVSpellerOptions aOptions) {
  // Zero-filled, so the version bytes and everything from offset 16 on are written as zeros.
  TSettingsRecord record{};
  record[0] = 0xA5;
  record[1] = 0x5A;
  PutInt32(record, 4, aMode);
  PutInt32(record, 8, kSpellerOptionCount);
  PutInt32(record, 12, SpellerOptionsToInt(aOptions));
  return record;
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
