// The speller's answer for a word's written form (known as written or in lower case), by
// the word's UTF-16 code units. Nearly every examined word of a project is one it has seen
// before, so this is the speller's hottest look-up: a word's key is worked out once from its
// units, a short ASCII word is packed into its slot and compared there, and one probe
// serves the common case. Bounded: when a limit is reached the memo starts afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "speller/text_hash.h"

namespace qv {

class TKnownFormMemo {
 public:
  struct TLimits {
    std::size_t MaxEntries = 131072;
    std::size_t MaxTextUnits = 2 * 1024 * 1024;  // all words kept outside their slots
    std::size_t MaxWordUnits = 256;              // longer words are not remembered
  };

  // What a look-up needs of a word, worked out once.
  struct TKey {
    std::size_t Hash = 0;
    std::uint64_t Packed = 0;  // the units as bytes when Inline
    std::uint32_t Length = 0;
    bool Inline = false;  // ASCII and no longer than the slot's eight bytes
  };
  static TKey KeyOf(std::u16string_view aWord) {
    TKey key;
    key.Length = static_cast<std::uint32_t>(aWord.size());
    if (aWord.size() <= kInlineUnits) {
      std::uint64_t packed = 0;
      unsigned bits = 0;
      for (std::size_t i = 0; i < aWord.size(); ++i) {
        bits |= aWord[i];
        packed |= static_cast<std::uint64_t>(aWord[i] & 0xFF) << (8 * i);
      }
      if (bits < 0x80) {
        key.Inline = true;
        key.Packed = packed;
        key.Hash = HashPacked(packed, aWord.size());
        return key;
      }
    }
    key.Hash = HashUnits(aWord);
    return key;
  }

  TKnownFormMemo() = default;
  explicit TKnownFormMemo(TLimits aLimits) : FLimits(aLimits) {}

  // aKey is KeyOf(aWord).
  std::optional<bool> Find(const TKey& aKey, std::u16string_view aWord) const {
    if (FCount == 0)
      return std::nullopt;
    const TSlot& slot = FSlots[Probe(aKey, aWord)];
    if (slot.State == 0)
      return std::nullopt;
    return (slot.State & kAnswer) != 0;
  }
  void Remember(const TKey& aKey, std::u16string_view aWord, bool aAnswer);
  void Clear();

  std::size_t Count() const { return FCount; }

 private:
  static constexpr std::size_t kInlineUnits = 8;
  static constexpr std::uint8_t kUsed = 1;
  static constexpr std::uint8_t kAnswer = 2;
  static constexpr std::uint8_t kInline = 4;
  // Sixteen bytes, four to a cache line.
  struct TSlot {
    std::uint64_t Text = 0;  // the packed units when inline, else the word's offset in FText
    std::uint32_t Hash = 0;  // the hash's low half
    std::uint16_t Length = 0;
    std::uint8_t State = 0;  // 0 for a free slot
  };
  static_assert(sizeof(TSlot) == 16);

  bool Matches(const TSlot& aSlot, const TKey& aKey, std::u16string_view aWord) const {
    if (aSlot.Hash != static_cast<std::uint32_t>(aKey.Hash) || aSlot.Length != aKey.Length)
      return false;
    if (aKey.Inline)
      return (aSlot.State & kInline) != 0 && aSlot.Text == aKey.Packed;
    return (aSlot.State & kInline) == 0 && std::memcmp(FText.data() + aSlot.Text, aWord.data(),
                                                       aWord.size() * sizeof(char16_t)) == 0;
  }
  // The slot holding the word, or the free slot where it would go.
  std::size_t Probe(const TKey& aKey, std::u16string_view aWord) const {
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = static_cast<std::uint32_t>(aKey.Hash) & mask;; i = (i + 1) & mask) {
      const TSlot& slot = FSlots[i];
      if (slot.State == 0 || Matches(slot, aKey, aWord))
        return i;
    }
  }
  void Grow();

  TLimits FLimits;
  std::vector<TSlot> FSlots;  // a power of two in size, at most three quarters full
  std::u16string FText;
  std::size_t FCount = 0;
};

}  // namespace qv
