// The engine's answers per exact UTF-8 word, so a word that recurs throughout a project is
// looked up once. Only the engine's own answer is kept, never a decision that depends on
// options or on other texts. Memory is bounded: when a limit is reached the memo starts
// afresh.
//
// Nearly every look-up of a project hits, so the table is flat: open addressing with
// linear probing over slots that keep each word's hash, and the words' bytes side by side
// in one buffer. A probe compares hashes first and touches the text only on a match.
#pragma once

#include <cstddef>
#include <cstdint>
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
  struct TSlot {
    std::uint64_t Hash = 0;
    std::uint32_t Offset = 0;  // of the word in FText
    std::uint16_t Length = 0;
    bool Used = false;
    bool Answer = false;
  };

  static std::uint64_t HashOf(std::string_view aWord);
  // The slot holding aWord, or the free slot where it would go.
  std::size_t Probe(std::string_view aWord, std::uint64_t aHash) const;
  void Grow();

  TLimits FLimits;
  std::vector<TSlot> FSlots;  // a power of two in size, at most half full
  std::string FText;
  std::size_t FCount = 0;
};

}  // namespace qv
