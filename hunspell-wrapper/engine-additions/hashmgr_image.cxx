// The hash table's dictionary image: its reading and relocation (dictionary_image.h) and its
// writing from a table the text load built.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

// A pointer field's stored offset, in the layout's pointer width.
std::uint64_t LoadSlot(const std::byte* aAt, std::uint8_t aWidth) {
  return aWidth == 8 ? Load<std::uint64_t>(aAt) : Load<std::uint32_t>(aAt);
}

void StoreSlot(std::byte* aAt, std::uint8_t aWidth, std::uint32_t aOffset) {
  if (aWidth == 8)
    Store<std::uint64_t>(aAt, aOffset == kNoOffset ? ~std::uint64_t{0} : aOffset);
  else
    Store<std::uint32_t>(aAt, aOffset);
}

bool IsNoOffset(std::uint64_t aSlot, std::uint8_t aWidth) {
  return aWidth == 8 ? aSlot == ~std::uint64_t{0} : aSlot == kNoOffset;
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

std::uint64_t ImageHash(const std::byte* aData, std::size_t aSize, std::uint64_t aSeed) {
  constexpr std::uint64_t kPrime = 0x100000001B3ull;
  // Four independent lanes, so that the multiplications overlap.
  std::uint64_t lane[4] = {aSeed ^ 0xCBF29CE484222325ull, aSeed ^ 0x84222325CBF29CE4ull,
                           aSeed ^ 0x9E3779B97F4A7C15ull, aSeed ^ 0xC2B2AE3D27D4EB4Full};
  std::size_t i = 0;
  for (; i + 32 <= aSize; i += 32)
    for (int k = 0; k < 4; ++k)
      lane[k] = (lane[k] ^ Load<std::uint64_t>(aData + i + 8 * k)) * kPrime;
  std::uint64_t h = lane[0] ^ (aSize * 0x9E3779B97F4A7C15ull);
  for (int k = 1; k < 4; ++k)
    h = (h ^ lane[k]) * kPrime;
  for (; i + 8 <= aSize; i += 8)
    h = (h ^ Load<std::uint64_t>(aData + i)) * kPrime;
  std::uint64_t tail = 0;
  std::memcpy(&tail, aData + i, aSize - i);
  h = (h ^ tail ^ (std::uint64_t{aSize - i} << 56)) * kPrime;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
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
  std::unique_ptr<std::byte[]> bytes;
  std::size_t size = 0;
  if (!ReadWholeFile(aPath, bytes, size, kImageMaxBytes))
    return false;
  aSize = size;
  aHash = ImageHash(bytes.get(), size);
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
  // The same layout as constants, for the walk below.
  constexpr std::size_t kAlign = alignof(hentry);
  constexpr std::size_t kEntrySize = sizeof(hentry);
  constexpr std::size_t kFlagsAt = offsetof(hentry, astr);
  constexpr std::size_t kNextAt = offsetof(hentry, next);
  constexpr std::size_t kHomonymAt = offsetof(hentry, next_homonym);
  constexpr std::size_t kOptionsAt = offsetof(hentry, var);
  constexpr std::size_t kWordAt = offsetof(hentry, word);
  constexpr std::uint8_t kPointerSize = sizeof(void*);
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

  // Every entry's start, walking them as they were written; each one must lie whole inside
  // the entry section, its word as long as it says and its data ended.
  std::byte* const entries = aData + at.Entries;
  std::vector<std::uint32_t> starts;
  if (entryCount > entryBytes / kEntrySize)
    return false;
  try {
    starts.reserve(entryCount);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::size_t position = 0;
  for (std::uint32_t k = 0; k < entryCount; ++k) {
    position = AlignUp(position, kAlign);
    if (position + kEntrySize > entryBytes)
      return false;
    std::byte* entry = entries + position;
    const std::uint16_t wordLength = Load<std::uint16_t>(entry);
    const char options = Load<char>(entry + kOptionsAt);
    if ((options & (H_OPT_ALIASM | H_OPT_PHON)) != 0)
      return false;
    const std::size_t wordAt = position + kWordAt;
    if (wordAt + wordLength + 1 > entryBytes)
      return false;
    // Ended where its length says (a NUL inside only shortens what string compares see).
    if (entries[wordAt + wordLength] != std::byte{0})
      return false;
    std::size_t dataLength = 0;
    if ((options & H_OPT) != 0) {
      const std::size_t dataAt = wordAt + wordLength + 1;
      const void* nul = std::memchr(entries + dataAt, 0, entryBytes - dataAt);
      if (nul == nullptr)
        return false;
      dataLength = static_cast<std::size_t>(static_cast<const std::byte*>(nul) - entries) + 1 - dataAt;
    }
    // The size the engine allocates an entry with.
    const std::size_t end = position + kEntrySize + wordLength + dataLength;
    if (end > entryBytes)
      return false;
    starts.push_back(static_cast<std::uint32_t>(position));
    position = end;
  }
  if (position != entryBytes)
    return false;

  // Links and flags, checked, then turned into pointers in place.
  auto* flags = reinterpret_cast<unsigned short*>(aData + at.Flags);
  // A link holds the index of a later entry.
  auto linkOf = [&](std::uint64_t aSlot, std::uint32_t aFrom, hentry*& aLink) {
    if (IsNoOffset(aSlot, kPointerSize)) {
      aLink = nullptr;
      return true;
    }
    if (aSlot <= aFrom || aSlot >= entryCount)
      return false;
    aLink = reinterpret_cast<hentry*>(entries + starts[aSlot]);
    return true;
  };
  for (std::uint32_t k = 0; k < entryCount; ++k) {
    std::byte* entry = entries + starts[k];
    const short flagLength = Load<short>(entry + 4);
    const std::uint64_t flagSlot = LoadSlot(entry + kFlagsAt, kPointerSize);
    unsigned short* entryFlags = nullptr;
    if (!IsNoOffset(flagSlot, kPointerSize)) {
      if (flagLength <= 0 || flagSlot >= flagCount ||
          flagSlot + static_cast<std::uint64_t>(flagLength) > flagCount)
        return false;
      entryFlags = flags + flagSlot;
    } else if (flagLength != 0) {
      return false;
    }
    hentry* next = nullptr;
    hentry* homonym = nullptr;
    if (!linkOf(LoadSlot(entry + kNextAt, kPointerSize), k, next) ||
        !linkOf(LoadSlot(entry + kHomonymAt, kPointerSize), k, homonym))
      return false;
    auto* relocated = reinterpret_cast<hentry*>(entry);
    relocated->astr = entryFlags;
    relocated->next = next;
    relocated->next_homonym = homonym;
  }

  try {
    aOut.Table.assign(tableSize, nullptr);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const std::byte* heads = aData + at.Table;
  for (std::uint32_t i = 0; i < tableSize; ++i) {
    const std::uint32_t head = Load<std::uint32_t>(heads + 4 * std::size_t{i});
    if (head == kNoOffset)
      continue;
    if (head >= entryCount)
      return false;
    aOut.Table[i] = reinterpret_cast<hentry*>(entries + starts[head]);
  }
  aOut.FilterWords = reinterpret_cast<const std::uint64_t*>(aData + at.Filter);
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
  hashfilter.Size(image.Table.size());
  if (!hashfilter.Assign(image.FilterWords, image.FilterCount))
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

  std::vector<unsigned short> flagArea;
  std::size_t entryBytes = 0;
  std::unordered_map<const hentry*, std::uint32_t> offsetOf;
  for (TPlaced& p : placed) {
    entryBytes = AlignUp(entryBytes, layout.EntryAlign);
    p.At = static_cast<std::uint32_t>(entryBytes);
    offsetOf[p.Entry] = static_cast<std::uint32_t>(&p - placed.data());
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

  // Buckets and the word filter under the layout's own word hash.
  qv::engine::TWordHashFilter filter;
  filter.Size(tableptr.size());
  std::vector<std::uint32_t> heads(tableptr.size(), kNoOffset);
  std::vector<std::uint32_t> nextOf(placed.size(), kNoOffset);
  std::vector<std::size_t> tails(tableptr.size(), SIZE_MAX);
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const hentry* entry = placed[k].Entry;
    const std::uint64_t hv = WordHashIn(layout, entry->word, entry->blen);
    filter.Add(hv);
    const std::size_t bucket = hv % tableptr.size();
    if (tails[bucket] == SIZE_MAX)
      heads[bucket] = static_cast<std::uint32_t>(k);
    else
      nextOf[tails[bucket]] = static_cast<std::uint32_t>(k);
    tails[bucket] = k;
  }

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
    StoreSlot(to + layout.FlagsAt, layout.PointerSize, placed[k].FlagsAt);
    StoreSlot(to + layout.NextAt, layout.PointerSize, nextOf[k]);
    StoreSlot(to + layout.HomonymAt, layout.PointerSize,
              entry->next_homonym ? offsetOf.at(entry->next_homonym) : kNoOffset);
    Store<char>(to + layout.OptionsAt, entry->var);
    const std::size_t dataLength =
        (entry->var & H_OPT) ? std::strlen(entry->word + entry->blen + 1) + 1 : 0;
    std::memcpy(to + layout.WordAt, entry->word, entry->blen + 1 + dataLength);
  }
  Store<std::uint64_t>(data + kHashAt, WholeImageHash(data, image.size()));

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
