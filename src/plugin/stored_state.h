// The run state kept between check runs in the temporary folder: the settings record
// (working mode and exclusion options, exactly 256 bytes) and the word list of the
// working mode (UTF-16LE, one word per line, CR LF). The two are one pair: the record
// names the generation of its list, each store writes its list under a new generation and
// puts the record in place last, so a reader never combines one run's mode with another
// run's decisions.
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
  std::filesystem::path wordListFile;  // the same name + ".items": the list of generation 0
};

// The word list a record of aGeneration names: generation 0 (every record written before
// there were generations) names wordListFile, any other "QuarvelQASpellerF1.cfg.<n>.items"
// beside it, n in decimal.
std::filesystem::path WordListFileOf(const TStoredStatePaths& aPaths, std::uint32_t aGeneration);

// Tools: the folder to keep the state in instead of the temporary folder's "Quarvel".
void SetStoredStateFolderOverride(const std::filesystem::path& aFolder);

// Works the paths out and creates the folder (a failure to create is not reported; the
// file operations fail later instead). Empty when there is no temporary folder.
std::optional<TStoredStatePaths> StoredStatePaths();

// The bytes of a stored file; nothing for a missing or unreadable one, for one larger than
// platform::kStoredFileSizeLimit (damaged: it is ignored, and replaced only when a
// confirmed run stores the state anew), or for one of another size than aRequiredSize
// when that is given.
std::optional<std::string> ReadStoredFile(const std::filesystem::path& aPath,
                                          std::uintmax_t aRequiredSize = 0);

// The record as written: signature 0x5AA5, version 0, the mode, 6 options, the options,
// the generation of its word list at offset 16, zeros.
TSettingsRecord FormatSettingsRecord(TWorkingMode aMode, TQVSpellerOptions aOptions,
                                     std::uint32_t aGeneration = 0);

// The generation a record names; 0 for anything but exactly 256 bytes.
std::uint32_t RecordGeneration(std::string_view aRecord);

struct TStoredPair {
  std::optional<std::string> record;    // exactly 256 bytes when present
  std::optional<std::string> wordList;  // the list the record names
};

// The record and the list it names, both of one store even while another process stores
// (when the record has changed by the time the list is read, both are read again).
// Without a usable record, the list of generation 0 is read, as it always was. When the
// record exists but cannot be read, or no consistent pair turns up after a few tries,
// neither part is given: a list without its record is no decision.
TStoredPair ReadStoredPair(const TStoredStatePaths& aPaths);

// Stores a pair: the list under a generation that no other file has, then the record that
// names it, then removes the list this one superseded and lists that interrupted stores
// left behind long ago. Before the record is in place nothing that a reader sees has
// changed; on any failure the new list is removed again and the result is false.
bool WriteStoredPair(const TStoredStatePaths& aPaths, TWorkingMode aMode,
                     TQVSpellerOptions aOptions, std::string_view aWordList);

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
