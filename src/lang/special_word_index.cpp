// The compiled form of a special-word list: writing it, and taking it back after checks.
#include "lang/special_word_index.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <type_traits>

#include "lang/special_word_list.h"

namespace qv {

namespace lang::special_word_index {

namespace {

// Copies with memcpy because the address may be unaligned, and swaps on a big-endian machine so
// that the same bytes hash alike everywhere.
std::uint64_t Load64(const char* aAt) {
  std::uint64_t value = 0;
  std::memcpy(&value, aAt, sizeof value);
  if constexpr (std::endian::native == std::endian::big)
    value = __builtin_bswap64(value);
  return value;
}

}  // namespace

// Whole 32-byte blocks feed the four lanes, which are then folded into one value; the remaining
// whole words and the last bytes are mixed into that. For 45 bytes this means one block, one
// 8-byte word and a tail of 5 bytes.
std::uint64_t Hash(std::string_view aBytes, std::uint64_t aSeed) {
  constexpr std::uint64_t kPrime = 0x100000001B3ull;
  // Four independent lanes, so that the multiplications overlap.
  std::uint64_t lane[4] = {aSeed ^ 0xCBF29CE484222325ull, aSeed ^ 0x84222325CBF29CE4ull,
                           aSeed ^ 0x9E3779B97F4A7C15ull, aSeed ^ 0xC2B2AE3D27D4EB4Full};
  const char* const data = aBytes.data();
  const std::size_t size = aBytes.size();
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32)
    for (std::size_t k = 0; k < 4; ++k)
      lane[k] = (lane[k] ^ Load64(data + i + 8 * k)) * kPrime;
  std::uint64_t h = lane[0] ^ (std::uint64_t{size} * 0x9E3779B97F4A7C15ull);
  for (std::size_t k = 1; k < 4; ++k)
    h = (h ^ lane[k]) * kPrime;
  for (; i + 8 <= size; i += 8)
    h = (h ^ Load64(data + i)) * kPrime;
  // At most seven bytes are left, filling bits 0 to 55, so their count fits in the top byte below
  // without overlapping them.
  std::uint64_t tail = 0;
  for (std::size_t k = 0; i + k < size; ++k)
    tail |= std::uint64_t{static_cast<unsigned char>(data[i + k])} << (8 * k);
  h = (h ^ tail ^ (std::uint64_t{size - i} << 56)) * kPrime;
  // A multiplication carries only upwards, so these shifts bring the high bits down to where the
  // low bits of the result depend on them too.
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

// Hashes bytes 0 to 31 and uses the result as the seed for the bytes from 40 on. The stored hash
// at 32 to 39 is skipped, so its value has no influence here. The file must have at least 40
// bytes, or the second substr throws.
std::uint64_t FileHash(std::string_view aFile) {
  const std::uint64_t head = Hash(aFile.substr(0, at::kFileHash));
  return Hash(aFile.substr(at::kFileHash + 8), head);
}

// Call this after all other bytes are final, since a later change would no longer match the stamp.
void StampFileHash(std::string& aFile) {
  WriteU64(aFile, at::kFileHash, FileHash(aFile));
}

// The caller makes sure that four bytes exist at aAt, as the index is not checked. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended over the higher ones. The bytes
// 2C 01 00 00 give 300.
std::uint32_t ReadU32(std::string_view aBytes, std::size_t aAt) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k)
    value |= std::uint32_t{static_cast<unsigned char>(aBytes[aAt + k])} << (8 * k);
  return value;
}

std::uint64_t ReadU64(std::string_view aBytes, std::size_t aAt) {
  return ReadU32(aBytes, aAt) | std::uint64_t{ReadU32(aBytes, aAt + 4)} << 32;
}

// Overwrites four bytes in place and does not grow the string, so the room must exist already.
void WriteU32(std::string& aBytes, std::size_t aAt, std::uint32_t aValue) {
  for (std::size_t k = 0; k < 4; ++k)
    aBytes[aAt + k] = static_cast<char>((aValue >> (8 * k)) & 0xFF);
}

void WriteU64(std::string& aBytes, std::size_t aAt, std::uint64_t aValue) {
  WriteU32(aBytes, aAt, static_cast<std::uint32_t>(aValue));
  WriteU32(aBytes, aAt + 4, static_cast<std::uint32_t>(aValue >> 32));
}

}  // namespace lang::special_word_index

namespace {

namespace index = lang::special_word_index;

// Grows the string by the low aBytes bytes of the value, lowest first: 0x0102 in four bytes
// becomes 02 01 00 00.
void Append(std::string& aOut, std::uint64_t aValue, std::size_t aBytes) {
  for (std::size_t k = 0; k < aBytes; ++k)
    aOut.push_back(static_cast<char>((aValue >> (8 * k)) & 0xFF));
}

}  // namespace

// Identifies a source by its raw bytes; LoadFromFile passes them with any byte order mark still in
// place, so the writer must hash them that way too.
TOsLSpecialWordList::TSource TOsLSpecialWordList::SourceOf(std::string_view aFileBytes) {
  return {aFileBytes.size(), index::Hash(aFileBytes)};
}

// Replaces the last extension and keeps the folder, so sources that differ only in extension share
// one compiled name.
std::filesystem::path TOsLSpecialWordList::CompiledFileName(
    const std::filesystem::path& aFileName) {
  std::filesystem::path compiled = aFileName;
  compiled.replace_extension(".qvswi");
  return compiled;
}

// Starts from a zeroed header, so the bytes no field fills are the same in every run, and then
// appends the sections in the order in which TakeCompiledForm steps through them.
std::string TOsLSpecialWordList::CompiledForm(const TSource& aSource) const {
  std::string out(index::kHeaderSize, '\0');
  std::memcpy(out.data(), index::kMagic, sizeof index::kMagic);
  index::WriteU32(out, index::at::kVersion, index::kFormatVersion);
  index::WriteU32(out, index::at::kHeaderSize, static_cast<std::uint32_t>(index::kHeaderSize));
  index::WriteU64(out, index::at::kSourceSize, aSource.Size);
  index::WriteU64(out, index::at::kSourceHash, aSource.Hash);
  index::WriteU32(out, index::at::kEntryCount, static_cast<std::uint32_t>(FEntries.size()));
  index::WriteU32(out, index::at::kTextUnits, static_cast<std::uint32_t>(FTextUnits));
  index::WriteU32(out, index::at::kSlotCount, static_cast<std::uint32_t>(FRuns.size()));
  index::WriteU32(out, index::at::kFilterWords, static_cast<std::uint32_t>(kFilterWords));
  // The filter is written at full size even for an empty list, as zeros, because loading refuses
  // any other filter size.
  for (std::size_t i = 0; i < kFilterWords; ++i)
    Append(out, FRuns.empty() ? 0 : FRunFilter[i], 8);
  // The fields must follow the member order of TRunSlot, since loading uses these bytes as the
  // records themselves.
  for (const TRunSlot& slot : FRuns) {
    for (const std::uint32_t field :
         {slot.Hash, slot.Length, slot.First, slot.End, slot.WholeLast, slot.StopAfterWhole})
      Append(out, field, 4);
  }
  for (const TEntry& entry : FEntries) {
    Append(out, entry.Offset, 4);
    Append(out, entry.Length, 4);
    Append(out, entry.PrefixOf, 4);
    Append(out, entry.Type, 2);
    Append(out, entry.Gender, 2);
    Append(out, entry.Number, 2);
    // The fields so far take 18 bytes; two more make the 20 of kEntrySize and keep the next record
    // on a multiple of four.
    Append(out, 0, 2);
  }
  for (std::size_t i = 0; i < FTextUnits; ++i)
    Append(out, FTexts[i], 2);
  // Comes last, because the hash covers the counts and every section.
  index::StampFileHash(out);
  return out;
}

// Copies the bytes into a block of 64-bit words, which gives the alignment the sections need and
// lets the list own them. The extra word covers a size that is no multiple of eight: 20 bytes get
// three words.
bool TOsLSpecialWordList::LoadCompiledForm(std::string_view aBytes, const TSource& aSource,
                                           bool aCheckHash) {
  TCompiledBytes bytes;
  bytes.Words = std::make_unique_for_overwrite<std::uint64_t[]>(aBytes.size() / 8 + 1);
  bytes.Size = aBytes.size();
  if (!aBytes.empty())
    std::memcpy(bytes.Words.get(), aBytes.data(), aBytes.size());
  return TakeCompiledForm(std::move(bytes), aSource, aCheckHash);
}

bool TOsLSpecialWordList::TakeCompiledForm(TCompiledBytes aBytes, const TSource& aSource,
                                           bool aCheckHash) {
  // The file's records are the in-memory ones of a little-endian machine, the plug-in's and
  // the tools' alike, and each section is aligned for them: the block read becomes the
  // list's storage.
  static_assert(sizeof(TEntry) == index::kEntrySize && alignof(TEntry) <= 4 &&
                offsetof(TEntry, PrefixOf) == 8 && offsetof(TEntry, Type) == 12 &&
                offsetof(TEntry, Number) == 16);
  static_assert(sizeof(TRunSlot) == index::kSlotSize && alignof(TRunSlot) <= 4 &&
                offsetof(TRunSlot, End) == 12 && offsetof(TRunSlot, StopAfterWhole) == 20);
  static_assert(std::is_trivially_copyable_v<TEntry> && std::is_trivially_copyable_v<TRunSlot>);
  static_assert(index::kHeaderSize % 8 == 0 && index::kSlotSize % 4 == 0 &&
                index::kEntrySize % 4 == 0);
  // Cleared before the first test, so a refusal leaves no old entries behind and LoadFromFile can
  // go on to read the text into the list.
  Clear();
  if constexpr (std::endian::native != std::endian::little)
    return false;
  const std::string_view file = aBytes.View();
  // The size is tested first, which keeps the header reads here and below inside the block.
  if (file.size() < index::kHeaderSize ||
      std::memcmp(file.data(), index::kMagic, sizeof index::kMagic) != 0 ||
      index::ReadU32(file, index::at::kVersion) != index::kFormatVersion ||
      index::ReadU32(file, index::at::kHeaderSize) != index::kHeaderSize)
    return false;
  const TSource source{index::ReadU64(file, index::at::kSourceSize),
                       index::ReadU64(file, index::at::kSourceHash)};
  // A mismatch means that the form was made from other source bytes and is out of date.
  if (source != aSource)
    return false;
  const std::uint64_t entries = index::ReadU32(file, index::at::kEntryCount);
  const std::uint64_t units = index::ReadU32(file, index::at::kTextUnits);
  const std::uint64_t slots = index::ReadU32(file, index::at::kSlotCount);
  const std::uint64_t filterWords = index::ReadU32(file, index::at::kFilterWords);
  // 32-bit counts: the sum cannot overflow 64 bits.
  const std::uint64_t size = index::kHeaderSize + filterWords * 8 + slots * index::kSlotSize +
                             entries * index::kEntrySize + units * 2;
  // The sections must fill the file exactly: 4 slots, 3 entries and 10 text units take 96 + 60 +
  // 20 = 176 bytes after the filter. The slot count must be 0 or a power of two: 8 & 7 is 0 and
  // passes, 6 & 5 is 4 and fails. The entry count stays below kNone so that no index equals that
  // marker.
  if (size != file.size() || filterWords != kFilterWords || entries >= kNone ||
      (entries == 0) != (slots == 0) || (slots & (slots - 1)) != 0)
    return false;
  // Reads the whole file, so it comes after the cheap tests.
  if (aCheckHash && index::FileHash(file) != index::ReadU64(file, index::at::kFileHash))
    return false;
  const char* at = file.data() + index::kHeaderSize;
  const auto* filter = std::launder(reinterpret_cast<const std::uint64_t*>(at));
  at += filterWords * 8;
  const auto* runs = std::launder(reinterpret_cast<const TRunSlot*>(at));
  at += slots * index::kSlotSize;
  const auto* entryRecords = std::launder(reinterpret_cast<const TEntry*>(at));
  at += entries * index::kEntrySize;
  FTexts = std::launder(reinterpret_cast<const char16_t*>(at));
  FTextUnits = static_cast<std::size_t>(units);
  FEntries = {entryRecords, static_cast<std::size_t>(entries)};
  FRuns = {runs, static_cast<std::size_t>(slots)};
  FRunFilter = filter;
  // Moving the owner leaves the block where it is, so the pointers taken above stay valid. The
  // members are set before the check because CheckCompiledIndex reads them.
  FCompiled = std::move(aBytes);
  if (!CheckCompiledIndex()) {
    // Drops the members that already point into the refused block.
    Clear();
    return false;
  }
  FFromCompiledForm = true;
  return true;
}

// Every failure returns a result with null Words, which LoadCompiledBeside takes as having no
// compiled form.
TOsLSpecialWordList::TCompiledBytes TOsLSpecialWordList::ReadCompiledFile(
    const std::filesystem::path& aFileName) {
  TCompiledBytes bytes;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(aFileName, error);
  // The limit is applied before the size decides how much memory is requested.
  if (error || size > index::kMaxFileSize)
    return {};
  std::ifstream in(aFileName, std::ios::binary);
  if (!in.is_open())
    return {};
  // Read straight into the block the list keeps; one byte more shows the file ends there.
  const auto capacity = static_cast<std::size_t>(size) + 1;
  bytes.Words = std::make_unique_for_overwrite<std::uint64_t[]>(capacity / 8 + 1);
  in.read(reinterpret_cast<char*>(bytes.Words.get()), static_cast<std::streamsize>(capacity));
  // Asking for one byte too many normally ends in end-of-file and sets the fail bit, so only bad()
  // and the count are tested. A file that shrank or grew since its size was taken gives another
  // count and is refused.
  if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size)
    return {};
  bytes.Size = static_cast<std::size_t>(size);
  return bytes;
}

// What the look-ups rely on to stay inside the list and end: texts inside the buffer, links
// to earlier entries only, slot ranges inside the list, a free slot to end every probe, and
// a whole run's first entry being the run. Everything else a damaged file may change (a
// type, an order, a hash) only gives other answers, and the file hash stands against that.
// Every start runs this over every record, so it tests them without a branch per field.
bool TOsLSpecialWordList::CheckCompiledIndex() const {
  const TEntry* const entries = FEntries.data();
  const auto count = static_cast<std::uint32_t>(FEntries.size());
  const std::uint64_t units = FTextUnits;
  bool bad = false;
  // Entry 3 may link to 0, 1, 2 or kNone: a link of 2 gives 3 > 3, which passes, and a link of 3
  // gives 4 > 3, which fails. Links therefore lead strictly backwards and cannot form a loop.
  for (std::uint32_t i = 0; i < count; ++i) {
    const TEntry& entry = entries[i];
    // PrefixOf + 1 wraps kNone to 0, so this asks for kNone or an earlier entry.
    bad |= (entry.Length == 0) | (std::uint64_t{entry.Offset} + entry.Length > units) |
           (entry.PrefixOf + 1u > i);
  }
  // An empty list has no slots at all, so it needs no free one.
  bool anyFree = count == 0;
  for (const TRunSlot& slot : FRuns) {
    if (slot.Length == 0) {
      anyFree = true;
      continue;
    }
    // StopAfterWhole may be kNone, which wraps to 0, or an existing entry: with 5 entries, 4
    // passes and 5 fails.
    bad |= (slot.First >= slot.End) | (slot.End > count) | (slot.StopAfterWhole + 1u > count);
    // First <= WholeLast < End <= count before the first entry is read.
    if (slot.WholeLast != kNone)
      bad |= (slot.WholeLast < slot.First) | (slot.WholeLast >= slot.End) | (slot.End > count) ||
             entries[slot.First].Length != slot.Length;
  }
  return !bad && anyFree;
}

}  // namespace qv
