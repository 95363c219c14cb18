// The hash table's dictionary image: its reading and relocation (dictionary_image.h) and its
// writing from a table the text load built.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "csutil.hxx"
#include "dictionary_image.h"
#include "hashmgr.hxx"
#include "htypes.hxx"

static_assert(std::endian::native == std::endian::little, "images are little-endian");

#ifndef QV_ENGINE_IDENTITY
#error "QV_ENGINE_IDENTITY names the engine version and its edits"
#endif

namespace qv::engine {

namespace {

constexpr std::size_t kHashAt = 120;

template <typename T>
T Load(const std::byte* aAt) {
  T value;
  std::memcpy(&value, aAt, sizeof value);
  return value;
}

template <typename T>
void Store(std::byte* aAt, T aValue) {
  std::memcpy(aAt, &aValue, sizeof aValue);
}

constexpr std::size_t AlignUp(std::size_t aValue, std::size_t aAlign) {
  return (aValue + aAlign - 1) / aAlign * aAlign;
}

// A pointer field's stored value (0: none, else one more than a place or an index), in the
// layout's pointer width.
void StoreSlot(std::byte* aAt, std::uint8_t aWidth, std::uint64_t aValue) {
  if (aWidth == 8)
    Store<std::uint64_t>(aAt, aValue);
  else
    Store<std::uint32_t>(aAt, static_cast<std::uint32_t>(aValue));
}

// The sections' places, from the header's counts; false when they overflow the limit.
struct TSections {
  std::uint64_t Table = 0, Filter = 0, Flags = 0, Entries = 0, End = 0;
};

bool PlaceSections(std::uint64_t aTableSize, std::uint64_t aFilterWords, std::uint64_t aFlagCount,
                   std::uint64_t aEntryBytes, TSections& aOut) {
  if (aTableSize > kImageMaxBytes || aFilterWords > kImageMaxBytes ||
      aFlagCount > kImageMaxBytes || aEntryBytes > kImageMaxBytes)
    return false;
  aOut.Table = kImageHeaderSize;
  aOut.Filter = AlignUp(aOut.Table + aTableSize * 4, 8);
  aOut.Flags = aOut.Filter + aFilterWords * 8;
  aOut.Entries = AlignUp(aOut.Flags + aFlagCount * 2, 8);
  aOut.End = aOut.Entries + aEntryBytes;
  return aOut.End <= kImageMaxBytes;
}

std::uint64_t WholeImageHash(const std::byte* aData, std::size_t aSize) {
  const std::uint64_t head = ImageHash(aData, kHashAt);
  return ImageHash(aData + kImageHeaderSize, aSize - kImageHeaderSize, head);
}

// The table's word hash (HashMgr::full_hash) in an unsigned long of the given width.
template <typename TWord>
TWord WordHash(const char* aWord, std::size_t aLength) {
  TWord hv = 0;
  std::size_t i = 0;
  while (i < 4 && i < aLength)
    hv = (hv << 8) | static_cast<TWord>(static_cast<std::make_signed_t<TWord>>(aWord[i++]));
  while (i < aLength) {
    ROTATE(hv, ROTATE_LEN);
    hv ^= static_cast<TWord>(static_cast<std::make_signed_t<TWord>>(aWord[i++]));
  }
  return hv;
}

std::uint64_t WordHashIn(const TEntryLayout& aLayout, const char* aWord, std::size_t aLength) {
  return aLayout.HashSize == 8 ? WordHash<std::uint64_t>(aWord, aLength)
                               : WordHash<std::uint32_t>(aWord, aLength);
}

}  // namespace

TEntryLayout NativeEntryLayout() {
  return {static_cast<std::uint8_t>(sizeof(void*)),
          static_cast<std::uint8_t>(sizeof(unsigned long)),
          static_cast<std::uint16_t>(sizeof(hentry)),
          static_cast<std::uint16_t>(alignof(hentry)),
          static_cast<std::uint16_t>(offsetof(hentry, astr)),
          static_cast<std::uint16_t>(offsetof(hentry, next)),
          static_cast<std::uint16_t>(offsetof(hentry, next_homonym)),
          static_cast<std::uint16_t>(offsetof(hentry, var)),
          static_cast<std::uint16_t>(offsetof(hentry, word))};
}

namespace {

// A bijection of the whole state, for the lanes' merge and the end.
constexpr std::uint64_t Mix(std::uint64_t aValue) {
  aValue ^= aValue >> 31;
  aValue *= 0xBF58476D1CE4E5B9ull;
  return aValue ^ (aValue >> 29);
}

}  // namespace

TImageHasher::TImageHasher(std::uint64_t aSeed) : FSeed(aSeed) {
  for (std::size_t k = 0; k < kLanes; ++k) {
    FSums[k] = Mix(aSeed + (k + 1) * 0xD6E8FEB86659FD93ull);
    FWeighted[k] = Mix(FSums[k]);
  }
}

void TImageHasher::Blocks(const std::byte* aData, std::size_t aCount) {
#ifdef __SSE2__
  // The same sums, two lanes to a register.
  __m128i sum[kLanes / 2];
  __m128i weighted[kLanes / 2];
  for (std::size_t k = 0; k < kLanes / 2; ++k) {
    sum[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(FSums + 2 * k));
    weighted[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(FWeighted + 2 * k));
  }
  // Aligned data (a read file) is added straight from memory, one instruction a load less.
  if (reinterpret_cast<std::uintptr_t>(aData) % 16 == 0)
    for (std::size_t i = 0; i < aCount; ++i, aData += kBlock)
      for (std::size_t k = 0; k < kLanes / 2; ++k) {
        sum[k] = _mm_add_epi64(sum[k],
                               _mm_load_si128(reinterpret_cast<const __m128i*>(aData + 16 * k)));
        weighted[k] = _mm_add_epi64(weighted[k], sum[k]);
      }
  else
    for (std::size_t i = 0; i < aCount; ++i, aData += kBlock)
      for (std::size_t k = 0; k < kLanes / 2; ++k) {
        sum[k] = _mm_add_epi64(sum[k],
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(aData + 16 * k)));
        weighted[k] = _mm_add_epi64(weighted[k], sum[k]);
      }
  for (std::size_t k = 0; k < kLanes / 2; ++k) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(FSums + 2 * k), sum[k]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(FWeighted + 2 * k), weighted[k]);
  }
#else
  // Locals, so that the sums stay in registers through the loop.
  std::uint64_t sum[kLanes];
  std::uint64_t weighted[kLanes];
  std::memcpy(sum, FSums, sizeof sum);
  std::memcpy(weighted, FWeighted, sizeof weighted);
  for (std::size_t i = 0; i < aCount; ++i, aData += kBlock)
    for (std::size_t k = 0; k < kLanes; ++k) {
      sum[k] += Load<std::uint64_t>(aData + 8 * k);
      weighted[k] += sum[k];
    }
  std::memcpy(FSums, sum, sizeof sum);
  std::memcpy(FWeighted, weighted, sizeof weighted);
#endif
}

void TImageHasher::Update(const std::byte* aData, std::size_t aSize) {
  FTotal += aSize;
  if (FCarried != 0) {
    const std::size_t taken = std::min(aSize, kBlock - FCarried);
    std::memcpy(FCarry + FCarried, aData, taken);
    FCarried += taken;
    aData += taken;
    aSize -= taken;
    if (FCarried < kBlock)
      return;
    Blocks(FCarry, 1);
    FCarried = 0;
  }
  Blocks(aData, aSize / kBlock);
  FCarried = aSize % kBlock;
  std::memcpy(FCarry, aData + aSize - FCarried, FCarried);
}

std::uint64_t TImageHasher::Final() const {
  std::uint64_t h = Mix(FSeed ^ (FTotal * 0x9E3779B97F4A7C15ull));
  for (std::size_t k = 0; k < kLanes; ++k)
    h = Mix(Mix(h ^ FSums[k]) ^ FWeighted[k]);
  std::size_t i = 0;
  for (; i + 8 <= FCarried; i += 8)
    h = Mix(h ^ Load<std::uint64_t>(FCarry + i));
  std::uint64_t tail = 0;
  std::memcpy(&tail, FCarry + i, FCarried - i);
  return Mix(h ^ tail ^ (std::uint64_t{FCarried - i} << 56));
}

std::uint64_t ImageHash(const std::byte* aData, std::size_t aSize, std::uint64_t aSeed) {
  TImageHasher hasher(aSeed);
  hasher.Update(aData, aSize);
  return hasher.Final();
}

void StampImageHash(std::byte* aData, std::size_t aSize) {
  if (aSize >= kImageHeaderSize)
    Store<std::uint64_t>(aData + kHashAt, WholeImageHash(aData, aSize));
}

namespace {

bool ReadWholeFile(const char* aPath, std::unique_ptr<std::byte[]>& aBytes, std::size_t& aSize,
                   std::uint64_t aLimit) {
  std::ifstream in;
  myopen(in, aPath, std::ios_base::in | std::ios_base::binary);
  if (!in.is_open())
    return false;
  in.seekg(0, std::ios_base::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) > aLimit)
    return false;
  in.seekg(0, std::ios_base::beg);
  try {
    // One byte at least, so that an empty file still has a buffer.
    aBytes = std::make_unique_for_overwrite<std::byte[]>(static_cast<std::size_t>(size) + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  aSize = static_cast<std::size_t>(size);
  in.read(reinterpret_cast<char*>(aBytes.get()), size);
  return in.gcount() == size;
}

}  // namespace

bool SourceIdentity(const char* aPath, std::uint64_t& aSize, std::uint64_t& aHash) {
  std::ifstream in;
  myopen(in, aPath, std::ios_base::in | std::ios_base::binary);
  if (!in.is_open())
    return false;
  // Hashed piece by piece: the file itself is not needed, only its size and hash.
  constexpr std::size_t kPiece = 64 * 1024;
  std::unique_ptr<std::byte[]> piece;
  try {
    piece = std::make_unique_for_overwrite<std::byte[]>(kPiece);
  } catch (const std::bad_alloc&) {
    return false;
  }
  TImageHasher hasher;
  std::uint64_t size = 0;
  for (;;) {
    in.read(reinterpret_cast<char*>(piece.get()), static_cast<std::streamsize>(kPiece));
    const auto got = static_cast<std::size_t>(in.gcount());
    hasher.Update(piece.get(), got);
    size += got;
    if (size > kImageMaxBytes)
      return false;
    if (got < kPiece)
      break;
  }
  if (in.bad())
    return false;
  aSize = size;
  aHash = hasher.Final();
  return true;
}

std::string EngineIdentity() { return QV_ENGINE_IDENTITY; }

std::string ImagePathFor(const char* aDicPath) {
  const std::string path(aDicPath);
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".dic") != 0)
    return {};
  return path.substr(0, path.size() - 4) + ".qvdi";
}

bool ReadImageFile(const char* aPath, std::unique_ptr<std::byte[]>& aBytes, std::size_t& aSize) {
  return ReadWholeFile(aPath, aBytes, aSize, kImageMaxBytes);
}

namespace {

constexpr std::size_t kAlign = alignof(hentry);
constexpr std::size_t kEntrySize = sizeof(hentry);
constexpr std::size_t kFlagsAt = offsetof(hentry, astr);
constexpr std::size_t kNextAt = offsetof(hentry, next);
constexpr std::size_t kHomonymAt = offsetof(hentry, next_homonym);
constexpr std::size_t kOptionsAt = offsetof(hentry, var);
constexpr std::size_t kWordAt = offsetof(hentry, word);

// The one pass over the entries as they were written: each must lie whole inside the
// section with its word ended where its length says, its flag vector inside the flags, its
// chain link to the entry just before it and its homonym link to an earlier one (so no
// chain loops), and each is relocated as soon as it passes. aPlaceOf[k + 1] gets entry k's
// place. aEntries is aligned as an entry.
[[gnu::noinline]] bool RelocateEntries(std::byte* aEntries, std::size_t aBytes, std::uint32_t aCount,
                     unsigned short* aFlags, std::uint32_t aFlagCount, hentry** aPlaceOf) {
  if (aCount == 0)
    return aBytes == 0;
  if (aBytes < kEntrySize || Load<std::uintptr_t>(aEntries + kNextAt) != 0)
    return false;  // the first entry has none before it to link to
  std::byte* const end = aEntries + aBytes;
  // The last place an entry's fixed part can start.
  const std::byte* const lastStart = end - kEntrySize;
  // One more than the end of the last flag vector.
  const std::uintptr_t flagLimit = std::uintptr_t{aFlagCount} + 1;
  std::byte* at = aEntries;
  hentry* previous = nullptr;
  for (std::uint32_t k = 0; k < aCount; ++k) {
    at = reinterpret_cast<std::byte*>(AlignUp(reinterpret_cast<std::uintptr_t>(at), kAlign));
    if (at > lastStart)
      return false;
    const std::uint16_t wordLength = Load<std::uint16_t>(at);
    const char options = Load<char>(at + kOptionsAt);
    // The size the engine allocates an entry with, which holds the word and its NUL (one
    // inside only shortens what string compares see).
    std::byte* next = at + kEntrySize + wordLength;
    if ((options & (H_OPT_ALIASM | H_OPT_PHON)) != 0 || next > end ||
        at[kWordAt + wordLength] != std::byte{0})
      return false;
    if ((options & H_OPT) != 0) {
      std::byte* const data = at + kWordAt + wordLength + 1;
      auto* const nul = static_cast<std::byte*>(std::memchr(data, 0, end - data));
      if (nul == nullptr)
        return false;
      next += nul + 1 - data;
      if (next > end)
        return false;
    }
    auto* const entry = reinterpret_cast<hentry*>(at);
    const std::uintptr_t flagSlot = Load<std::uintptr_t>(at + kFlagsAt);
    const short flagLength = Load<short>(at + 4);
    if (flagSlot != 0) {
      if (flagLength <= 0 || flagSlot > aFlagCount ||
          flagSlot + static_cast<std::uint16_t>(flagLength) > flagLimit)
        return false;
      entry->astr = aFlags + (flagSlot - 1);
    } else if (flagLength != 0) {
      return false;
    }
    const std::uintptr_t nextSlot = Load<std::uintptr_t>(at + kNextAt);
    if (nextSlot > 1)
      return false;
    // 0 or 1: the entry before, masked.
    entry->next = reinterpret_cast<hentry*>(reinterpret_cast<std::uintptr_t>(previous) &
                                            (std::uintptr_t{0} - nextSlot));
    const std::uintptr_t homonymSlot = Load<std::uintptr_t>(at + kHomonymAt);
    if (homonymSlot != 0) {
      if (homonymSlot > k)
        return false;
      entry->next_homonym = aPlaceOf[homonymSlot];
    }
    aPlaceOf[k + 1] = entry;
    previous = entry;
    at = next;
  }
  return at == end;
}

// The table's buckets from the image's heads (checked before), read straight into the
// table's vector without filling it first. A head is 0 (an empty bucket) or one more than an
// entry's index, so a place in aPlaceOf, whose first is null.
struct TBucketHeads {
  using iterator_category = std::random_access_iterator_tag;
  using value_type = hentry*;
  using difference_type = std::ptrdiff_t;
  using pointer = hentry**;
  using reference = hentry*;

  const std::uint32_t* At;
  hentry* const* PlaceOf;

  hentry* operator*() const { return PlaceOf[*At]; }
  TBucketHeads& operator++() {
    ++At;
    return *this;
  }
  TBucketHeads& operator--() {
    --At;
    return *this;
  }
  TBucketHeads& operator+=(std::ptrdiff_t aBy) {
    At += aBy;
    return *this;
  }
  TBucketHeads operator+(std::ptrdiff_t aBy) const { return {At + aBy, PlaceOf}; }
  std::ptrdiff_t operator-(const TBucketHeads& aOther) const { return At - aOther.At; }
  bool operator==(const TBucketHeads& aOther) const { return At == aOther.At; }
};

}  // namespace

bool OpenImage(std::byte* aData, std::size_t aSize, bool aCheckHash, TOpenedImage& aOut) {
  if (aSize < kImageHeaderSize || std::memcmp(aData, kImageMagic, sizeof kImageMagic) != 0 ||
      Load<std::uint32_t>(aData + 8) != kImageFormatVersion ||
      Load<std::uint32_t>(aData + 12) != kImageHeaderSize)
    return false;
  char identity[kImageIdentitySize + 1] = {};
  std::memcpy(identity, aData + 16, kImageIdentitySize);
  if (EngineIdentity().compare(0, kImageIdentitySize, identity) != 0)
    return false;
  TEntryLayout layout;
  layout.PointerSize = Load<std::uint8_t>(aData + 48);
  layout.HashSize = Load<std::uint8_t>(aData + 49);
  layout.EntrySize = Load<std::uint16_t>(aData + 50);
  layout.EntryAlign = Load<std::uint16_t>(aData + 52);
  layout.FlagsAt = Load<std::uint16_t>(aData + 54);
  layout.NextAt = Load<std::uint16_t>(aData + 56);
  layout.HomonymAt = Load<std::uint16_t>(aData + 58);
  layout.OptionsAt = Load<std::uint16_t>(aData + 60);
  layout.WordAt = Load<std::uint16_t>(aData + 62);
  if (!(layout == NativeEntryLayout()))
    return false;
  aOut.Sources = {Load<std::uint64_t>(aData + 64), Load<std::uint64_t>(aData + 72),
                  Load<std::uint64_t>(aData + 80), Load<std::uint64_t>(aData + 88)};
  const std::uint32_t tableSize = Load<std::uint32_t>(aData + 96);
  const std::uint32_t entryCount = Load<std::uint32_t>(aData + 100);
  const std::uint32_t entryBytes = Load<std::uint32_t>(aData + 104);
  const std::uint32_t flagCount = Load<std::uint32_t>(aData + 108);
  const std::uint32_t filterWords = Load<std::uint32_t>(aData + 112);
  TSections at;
  if (Load<std::uint32_t>(aData + 116) != 0 || tableSize == 0 ||
      !PlaceSections(tableSize, filterWords, flagCount, entryBytes, at) || at.End != aSize ||
      entryBytes >= kNoOffset || flagCount >= kNoOffset)
    return false;
  if (aCheckHash && WholeImageHash(aData, aSize) != Load<std::uint64_t>(aData + kHashAt))
    return false;

  // The entries, with a place for every one after a null for the empty buckets.
  if (entryCount > entryBytes / kEntrySize)
    return false;
  std::unique_ptr<hentry*[]> placeOf;
  try {
    placeOf = std::make_unique_for_overwrite<hentry*[]>(std::size_t{entryCount} + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::byte* const entries = aData + at.Entries;
  if (!RelocateEntries(entries, entryBytes, entryCount,
                       reinterpret_cast<unsigned short*>(aData + at.Flags), flagCount,
                       placeOf.get()))
    return false;

  // The buckets, each empty or the head of its chain.
  const auto* const heads = reinterpret_cast<const std::uint32_t*>(aData + at.Table);
  std::uint32_t highest = 0;
  for (std::uint32_t i = 0; i < tableSize; ++i)
    highest = std::max(highest, heads[i]);
  if (highest > entryCount)
    return false;
  placeOf[0] = nullptr;
  try {
    const TBucketHeads first{heads, placeOf.get()};
    aOut.Table.assign(first, first + tableSize);
  } catch (const std::bad_alloc&) {
    return false;
  }
  aOut.FilterWords = reinterpret_cast<std::uint64_t*>(aData + at.Filter);
  aOut.FilterCount = filterWords;
  return true;
}

}  // namespace qv::engine

using namespace qv::engine;

bool HashMgr::load_image(const char* tpath, const char* apath) {
  const std::string imagePath = ImagePathFor(tpath);
  if (imagePath.empty())
    return false;
  // The entries are relocated where they were read, in a block of the flag store: it owns
  // the image's flag vectors (free_flags leaves them) and lives as long as the table.
  std::unique_ptr<std::byte[]> bytes;
  std::size_t size = 0;
  if (!ReadImageFile(imagePath.c_str(), bytes, size))
    return false;
  TOpenedImage image;
  TImageSources sources;
  if (!OpenImage(bytes.get(), size, true, image) ||
      !SourceIdentity(tpath, sources.DicSize, sources.DicHash) ||
      !SourceIdentity(apath, sources.AffSize, sources.AffHash) || !(sources == image.Sources))
    return false;
  if (!hashfilter.Use(image.FilterWords, image.FilterCount, image.Table.size()))
    return false;
  tableptr = std::move(image.Table);
  flagblocks.Adopt(std::move(bytes), size);
  from_image = true;
  return true;
}

int HashMgr::write_image(const char* tpath, const char* apath, const char* out,
                         bool win32_layout) const {
  const TEntryLayout layout = win32_layout ? kWin32EntryLayout : NativeEntryLayout();
  if (!aliasf.empty() || !aliasm.empty())
    return 1;
  TImageSources sources;
  if (!SourceIdentity(tpath, sources.DicSize, sources.DicHash) ||
      !SourceIdentity(apath, sources.AffSize, sources.AffHash))
    return 2;

  // The entries in allocation order, which is the order the text load chained them in.
  struct TPlaced {
    const hentry* Entry;
    std::size_t Block, Offset;
    std::uint32_t At = 0, FlagsAt = kNoOffset;
  };
  std::vector<TPlaced> placed;
  for (const hentry* head : tableptr)
    for (const hentry* entry = head; entry != nullptr; entry = entry->next) {
      TPlaced p{entry, 0, 0};
      if (!entryblocks.Position(entry, p.Block, p.Offset))
        return 1;
      if ((entry->var & (H_OPT_ALIASM | H_OPT_PHON)) != 0 ||
          (entry->astr != nullptr) != (entry->alen > 0))
        return 1;
      placed.push_back(p);
    }
  std::sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) {
    return a.Block != b.Block ? a.Block < b.Block : a.Offset < b.Offset;
  });

  // Buckets and the word filter under the layout's own word hash; each chain in the order
  // the text load made it.
  const std::size_t count = placed.size();
  qv::engine::TWordHashFilter filter;
  filter.Size(tableptr.size());
  std::vector<std::vector<std::uint32_t>> chains(tableptr.size());
  for (std::size_t k = 0; k < count; ++k) {
    const hentry* entry = placed[k].Entry;
    const std::uint64_t hv = WordHashIn(layout, entry->word, entry->blen);
    filter.Add(hv);
    chains[hv % tableptr.size()].push_back(static_cast<std::uint32_t>(k));
  }
  // The file holds the chains bucket by bucket, each from its tail to its head, so that an
  // entry's successor in its chain is the entry just before it; an entry's place in the
  // file is its index there.
  std::vector<std::uint32_t> order;
  order.reserve(count);
  std::vector<std::uint32_t> heads(tableptr.size(), 0);
  std::vector<std::uint8_t> hasNext(count, 0);
  for (std::size_t b = 0; b < chains.size(); ++b) {
    const std::vector<std::uint32_t>& chain = chains[b];
    for (std::size_t i = chain.size(); i-- > 0;) {
      hasNext[chain[i]] = i + 1 < chain.size();
      order.push_back(chain[i]);
    }
    if (!chain.empty())
      heads[b] = static_cast<std::uint32_t>(order.size());  // one more than the head's index
  }
  std::vector<std::uint32_t> fileIndex(count);
  for (std::size_t f = 0; f < count; ++f)
    fileIndex[order[f]] = static_cast<std::uint32_t>(f);
  std::unordered_map<const hentry*, std::uint32_t> allocatedIndexOf;
  for (std::size_t k = 0; k < count; ++k)
    allocatedIndexOf[placed[k].Entry] = static_cast<std::uint32_t>(k);

  std::vector<unsigned short> flagArea;
  std::size_t entryBytes = 0;
  std::vector<std::uint64_t> homonymOf(count, 0);
  for (const std::uint32_t k : order) {
    TPlaced& p = placed[k];
    entryBytes = AlignUp(entryBytes, layout.EntryAlign);
    p.At = static_cast<std::uint32_t>(entryBytes);
    if (p.Entry->next_homonym != nullptr) {
      // A homonym is later in the same chain, so earlier in the file.
      const auto found = allocatedIndexOf.find(p.Entry->next_homonym);
      if (found == allocatedIndexOf.end() || fileIndex[found->second] >= fileIndex[k])
        return 1;
      homonymOf[k] = std::uint64_t{fileIndex[found->second]} + 1;
    }
    const std::size_t dataLength =
        (p.Entry->var & H_OPT) ? std::strlen(p.Entry->word + p.Entry->blen + 1) + 1 : 0;
    entryBytes += layout.EntrySize + p.Entry->blen + dataLength;
    if (p.Entry->astr != nullptr) {
      p.FlagsAt = static_cast<std::uint32_t>(flagArea.size());
      flagArea.insert(flagArea.end(), p.Entry->astr, p.Entry->astr + p.Entry->alen);
    }
  }
  if (entryBytes >= kNoOffset)
    return 1;

  TSections at;
  if (!PlaceSections(tableptr.size(), filter.Words().size(), flagArea.size(), entryBytes, at))
    return 1;
  std::vector<std::byte> image(at.End, std::byte{0});
  std::byte* data = image.data();
  std::memcpy(data, kImageMagic, sizeof kImageMagic);
  Store<std::uint32_t>(data + 8, kImageFormatVersion);
  Store<std::uint32_t>(data + 12, kImageHeaderSize);
  const std::string identity = EngineIdentity();
  std::memcpy(data + 16, identity.data(), std::min(identity.size(), kImageIdentitySize));
  Store<std::uint8_t>(data + 48, layout.PointerSize);
  Store<std::uint8_t>(data + 49, layout.HashSize);
  Store<std::uint16_t>(data + 50, layout.EntrySize);
  Store<std::uint16_t>(data + 52, layout.EntryAlign);
  Store<std::uint16_t>(data + 54, layout.FlagsAt);
  Store<std::uint16_t>(data + 56, layout.NextAt);
  Store<std::uint16_t>(data + 58, layout.HomonymAt);
  Store<std::uint16_t>(data + 60, layout.OptionsAt);
  Store<std::uint16_t>(data + 62, layout.WordAt);
  Store<std::uint64_t>(data + 64, sources.DicSize);
  Store<std::uint64_t>(data + 72, sources.DicHash);
  Store<std::uint64_t>(data + 80, sources.AffSize);
  Store<std::uint64_t>(data + 88, sources.AffHash);
  Store<std::uint32_t>(data + 96, static_cast<std::uint32_t>(tableptr.size()));
  Store<std::uint32_t>(data + 100, static_cast<std::uint32_t>(placed.size()));
  Store<std::uint32_t>(data + 104, static_cast<std::uint32_t>(entryBytes));
  Store<std::uint32_t>(data + 108, static_cast<std::uint32_t>(flagArea.size()));
  Store<std::uint32_t>(data + 112, static_cast<std::uint32_t>(filter.Words().size()));
  for (std::size_t i = 0; i < heads.size(); ++i)
    Store<std::uint32_t>(data + at.Table + 4 * i, heads[i]);
  std::memcpy(data + at.Filter, filter.Words().data(), filter.Words().size() * 8);
  if (!flagArea.empty())
    std::memcpy(data + at.Flags, flagArea.data(), flagArea.size() * 2);
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const hentry* entry = placed[k].Entry;
    std::byte* to = data + at.Entries + placed[k].At;
    Store<std::uint16_t>(to, entry->blen);
    Store<std::uint16_t>(to + 2, entry->clen);
    Store<short>(to + 4, entry->alen);
    StoreSlot(to + layout.FlagsAt, layout.PointerSize,
              placed[k].FlagsAt == kNoOffset ? 0 : std::uint64_t{placed[k].FlagsAt} + 1);
    StoreSlot(to + layout.NextAt, layout.PointerSize, hasNext[k]);
    StoreSlot(to + layout.HomonymAt, layout.PointerSize, homonymOf[k]);
    Store<char>(to + layout.OptionsAt, entry->var);
    const std::size_t dataLength =
        (entry->var & H_OPT) ? std::strlen(entry->word + entry->blen + 1) + 1 : 0;
    std::memcpy(to + layout.WordAt, entry->word, entry->blen + 1 + dataLength);
  }
  StampImageHash(data, image.size());

  const std::string temporary = std::string(out) + ".part";
  {
    std::ofstream file(temporary, std::ios_base::out | std::ios_base::binary | std::ios_base::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(image.size()));
    if (!file.good())
      return 2;
  }
  if (std::rename(temporary.c_str(), out) != 0)
    return 2;
  return 0;
}
