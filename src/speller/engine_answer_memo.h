// The engine's answers per exact UTF-8 word, so a word that recurs throughout a project is
// looked up once. Only the engine's own answer is kept, never a decision that depends on
// options or on other texts. Memory is bounded: when a limit is reached the memo starts
// afresh.
//
// Nearly every look-up of a project hits, so the table is flat: open addressing with
// linear probing over slots that keep each word's hash, and the words' bytes side by side
// in one buffer. A probe compares hashes first and touches the text only on a match; a
// short word's text sits in its slot, so that its look-up reads one cache line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TEngineAnswerMemo {
 public:
  struct TLimits {
    std::size_t MaxEntries = 131072;
    std::size_t MaxTextBytes = 4 * 1024 * 1024;  // all remembered words together
    std::size_t MaxWordBytes = 256;              // longer words are not remembered
  };

  TEngineAnswerMemo() = default;
  explicit TEngineAnswerMemo(TLimits aLimits) : FLimits(aLimits) {}

  std::optional<bool> Find(std::string_view aWord) const;
  void Remember(std::string_view aWord, bool aAnswer);
  void Clear();

  std::size_t Count() const { return FCount; }

 private:
  // Sixteen bytes a slot, so that the table of a project's words stays small enough for
  // the processor's cache; most words fit in the slot's eight bytes of text.
  static constexpr std::size_t kInlineBytes = 8;
  struct TSlot {
    std::uint32_t Hash = 0;  // the hash's low half
    std::uint16_t Length = 0;
    bool Used = false;
    bool Answer = false;
    // The word when it is no longer than kInlineBytes, else its offset in FText.
    char Text[kInlineBytes] = {};
  };
  static_assert(sizeof(TSlot) == 16);
  const char* TextOf(const TSlot& aSlot) const {
    if (aSlot.Length <= kInlineBytes)
      return aSlot.Text;
    std::uint32_t offset = 0;
    std::memcpy(&offset, aSlot.Text, sizeof offset);
    return FText.data() + offset;
  }

  static std::uint64_t HashOf(std::string_view aWord);
  // The slot holding aWord, or the free slot where it would go.
  std::size_t Probe(std::string_view aWord, std::uint64_t aHash) const;
  void Grow();

  TLimits FLimits;
  std::vector<TSlot> FSlots;  // a power of two in size, at most three quarters full
  std::string FText;
  std::size_t FTextBytes = 0;  // of every remembered word, in its slot or in FText
  std::size_t FCount = 0;
};

}  // namespace qv
