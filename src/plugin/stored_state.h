// The run state kept between check runs in the temporary folder: the settings record
// (working mode and exclusion options, exactly 256 bytes) and the word list of the
// working mode (UTF-16LE, one word per line, CR LF).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/review_options.h"
#include "model/unknown_word_list.h"

namespace qv {

inline constexpr std::size_t kSettingsRecordSize = 256;
using TSettingsRecord = std::array<unsigned char, kSettingsRecordSize>;

struct TStoredStatePaths {
  std::filesystem::path settingsFile;  // <temp>Quarvel\QuarvelQASpellerF1.cfg
  std::filesystem::path wordListFile;  // the same name + ".items"
};

// Works the paths out and creates the folder (a failure to create is not reported; the
// file operations fail later instead). Empty when there is no temporary folder.
std::optional<TStoredStatePaths> StoredStatePaths();

// The bytes of a stored file; nothing for a missing or unreadable one, for one larger than
// platform::kStoredFileSizeLimit (damaged: it is ignored, and replaced only when a
// confirmed run stores the state anew), or for one of another size than aRequiredSize
// when that is given.
std::optional<std::string> ReadStoredFile(const std::filesystem::path& aPath,
                                          std::uintmax_t aRequiredSize = 0);

// The record as written: signature 0x5AA5, version 0, the mode, 6 options, the options.
TSettingsRecord FormatSettingsRecord(TWorkingMode aMode, TQVSpellerOptions aOptions);

// Applies a stored record: anything but exactly 256 bytes changes nothing; the mode is the
// low byte at offset 4 when that is 0 or 1; the options are read only when the count at
// offset 8 is positive.
void ApplySettingsRecord(std::string_view aBytes, TWorkingMode& aMode, TQVSpellerOptions& aOptions);

// Records every word of a stored word list (without instances) into aList. The text is
// UTF-16LE; an odd last byte is dropped; it ends at a U+0000.
void LoadWordList(std::string_view aBytes, TUnknownWordList& aList);

// Every word's Text followed by CR LF, in list order, as UTF-16LE bytes.
std::string FormatWordList(const TUnknownWordList& aList);

}  // namespace qv
