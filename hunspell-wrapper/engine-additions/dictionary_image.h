// The compiled dictionary image: the hash table's entries, flag vectors, buckets and word
// filter as the text load leaves them, written at build time beside the .dic, so that a
// start reads one file and relocates it instead of parsing ~100,000 lines. Everything the
// table depends on is recorded (the .dic and .aff by size and hash, the engine's identity,
// the memory layout of an entry); a start whose files or engine differ, or whose image is
// damaged, loads the text as before.
//
// The file (little-endian):
//   header (kHeaderSize bytes): magic, format version, engine identity, entry layout,
//     the sources' sizes and hashes, the counts of each section, the hash of the file
//   bucket heads: TableSize 32-bit values, 0 for an empty bucket, else one more than the
//     index of the chain's head
//   word filter: FilterWords 64-bit words
//   flag vectors: FlagCount 16-bit flags
//   entries: EntryBytes bytes of entries in the layout's form, the last allocated first, so
//     that every link points back to an entry already seen; their pointer fields hold 0 for
//     none, else one more than the flag vector's place among the flags or than the index of
//     the next entry in the bucket or of the next homonym. The load turns them into
//     pointers in one pass over the entries, checking each as it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hentry;

namespace qv::engine {

inline constexpr char kImageMagic[8] = {'Q', 'V', 'D', 'I', 'C', 'I', 'M', 'G'};
inline constexpr std::uint32_t kImageFormatVersion = 2;
inline constexpr std::size_t kImageHeaderSize = 128;
inline constexpr std::size_t kImageIdentitySize = 32;
inline constexpr std::uint32_t kNoOffset = 0xFFFFFFFFu;
// Far above any real dictionary's table; a header claiming more is damaged.
inline constexpr std::uint64_t kImageMaxBytes = std::uint64_t{1} << 30;

// Where an entry's fields lie in memory: the image holds entries in the form of the engine
// that loads it, so the 32-bit plug-in and the 64-bit tools each get their own image.
struct TEntryLayout {
  std::uint8_t PointerSize = 0;
  std::uint8_t HashSize = 0;  // the width of the table's word hash (unsigned long)
  std::uint16_t EntrySize = 0;
  std::uint16_t EntryAlign = 0;
  std::uint16_t FlagsAt = 0;
  std::uint16_t NextAt = 0;
  std::uint16_t HomonymAt = 0;
  std::uint16_t OptionsAt = 0;
  std::uint16_t WordAt = 0;

  bool operator==(const TEntryLayout&) const = default;
};

// The layout of this build's engine, and the one of a 32-bit Windows engine (the plug-in's),
// whose image the 64-bit build machine writes.
TEntryLayout NativeEntryLayout();
inline constexpr TEntryLayout kWin32EntryLayout{4, 4, 24, 4, 8, 12, 16, 20, 21};

struct TImageSources {
  std::uint64_t DicSize = 0;
  std::uint64_t DicHash = 0;
  std::uint64_t AffSize = 0;
  std::uint64_t AffHash = 0;

  bool operator==(const TImageSources&) const = default;
};

// A 64-bit hash of a byte range, read as 64-bit words in eight lanes (word i in lane i % 8);
// each lane keeps the sum of its words and the sum of those running sums, and the end mixes
// all sixteen with the size. A change within 57 consecutive bytes (one word in each lane at
// most) changes a lane's plain sum for certain, and the mix misses that only by chance (about
// one in 2^64); so do changes further apart, except those confined to the top bits of words,
// which can cancel between words of one lane (two flipped top bits an even number of steps
// apart do). Two vector adds per 16 bytes; it guards against damage, not forgery.
std::uint64_t ImageHash(const std::byte* aData, std::size_t aSize, std::uint64_t aSeed = 0);

// The same hash over pieces fed in turn (a file read piece by piece).
class TImageHasher {
 public:
  explicit TImageHasher(std::uint64_t aSeed = 0);
  void Update(const std::byte* aData, std::size_t aSize);
  std::uint64_t Final() const;

 private:
  static constexpr std::size_t kLanes = 8;
  static constexpr std::size_t kBlock = kLanes * 8;
  void Blocks(const std::byte* aData, std::size_t aCount);

  std::uint64_t FSums[kLanes];
  std::uint64_t FWeighted[kLanes];
  std::uint64_t FSeed;
  std::uint64_t FTotal = 0;
  alignas(16) std::byte FCarry[kBlock];
  std::size_t FCarried = 0;
};

// Writes into a whole image the hash it records of itself (the writer's last step).
void StampImageHash(std::byte* aData, std::size_t aSize);

// The size and hash of a file, or false when it cannot be read whole.
bool SourceIdentity(const char* aPath, std::uint64_t& aSize, std::uint64_t& aHash);

// The engine identity an image records: the engine version and the edits its table comes from.
std::string EngineIdentity();

// The image's name beside a dictionary: "x.dic" gives "x.qvdi"; empty for other names.
std::string ImagePathFor(const char* aDicPath);

// A whole image file read into memory, or false (missing, unreadable, or over the limit).
bool ReadImageFile(const char* aPath, std::unique_ptr<std::byte[]>& aBytes, std::size_t& aSize);

struct TOpenedImage {
  TImageSources Sources;
  std::vector<hentry*> Table;
  std::uint64_t* FilterWords = nullptr;
  std::size_t FilterCount = 0;
};

// Checks an image in aData (aligned to 8) against this engine and relocates its entries in
// place, or returns false, leaving the caller to load the text. Every offset is checked
// against its section and every chain or homonym link points to an earlier entry, so no
// image can make the table read outside aData or loop. aCheckHash is false only where damage is the
// point (the fuzz target); the sources are the caller's to compare.
bool OpenImage(std::byte* aData, std::size_t aSize, bool aCheckHash, TOpenedImage& aOut);

}  // namespace qv::engine
