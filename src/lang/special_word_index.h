// The compiled special-word list: the shipped .qvsw's sorted entries and look-up index as the
// text load leaves them, written at build time beside it (en_GB.qvswi), so that a start reads
// one file and checks it instead of parsing, sorting and indexing 18,000 entries. It
// records the size and hash of the .qvsw it was made from; a changed .qvsw, a damaged or
// missing compiled form is read from its text as before.
//
// The file, little-endian with fixed widths, the same for the 32-bit plug-in and the
// 64-bit tools; each section starts at a multiple of its records' alignment, so the file,
// read whole into an 8-byte aligned block, is the list's storage as it stands:
//   header (kHeaderSize bytes): magic, format version, header size, the source's size and
//     hash, the hash of the file (this field read as 0), the counts of each section
//   filter: FilterWords 64-bit words of the run filter
//   slots: SlotCount records of kSlotSize bytes: run hash, run length (0: a free slot),
//     first and end entry, last whole entry, where the backward search stops after it
//   entries: EntryCount records of kEntrySize bytes: text offset and length (in code units),
//     the link of the backward search, type, gender, number, 0
//   texts: TextUnits UTF-16 code units, the entries' texts in sort order
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::lang::special_word_index {

inline constexpr char kMagic[8] = {'Q', 'V', 'S', 'W', 'I', 'D', 'X', '\x1A'};
inline constexpr std::uint32_t kFormatVersion = 1;
inline constexpr std::size_t kHeaderSize = 64;
inline constexpr std::size_t kEntrySize = 20;
inline constexpr std::size_t kSlotSize = 24;
// A compiled form larger than this is no list the product made.
inline constexpr std::uint64_t kMaxFileSize = std::uint64_t{64} << 20;

// Where the header's fields lie.
namespace at {
inline constexpr std::size_t kVersion = 8;
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kSourceSize = 16;
inline constexpr std::size_t kSourceHash = 24;
inline constexpr std::size_t kFileHash = 32;
inline constexpr std::size_t kEntryCount = 40;
inline constexpr std::size_t kTextUnits = 44;
inline constexpr std::size_t kSlotCount = 48;
inline constexpr std::size_t kFilterWords = 52;
}  // namespace at

// A 64-bit hash of a byte range, eight bytes a step in four lanes: every step is a bijection
// of its lane, so any one changed word changes the result. It guards against damage, not
// forgery.
std::uint64_t Hash(std::string_view aBytes, std::uint64_t aSeed = 0);

// The hash of a whole compiled file, its own hash field read as 0.
std::uint64_t FileHash(std::string_view aFile);

// Writes the file hash into a compiled file of at least kHeaderSize bytes.
void StampFileHash(std::string& aFile);

std::uint32_t ReadU32(std::string_view aBytes, std::size_t aAt);
std::uint64_t ReadU64(std::string_view aBytes, std::size_t aAt);
void WriteU32(std::string& aBytes, std::size_t aAt, std::uint32_t aValue);
void WriteU64(std::string& aBytes, std::size_t aAt, std::uint64_t aValue);

}  // namespace qv::lang::special_word_index
