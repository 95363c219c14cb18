// Whole results of checked segments: a project repeats many of its segments word for word,
// and a repeated one is answered without being tokenized again. A result is the words
// handed on, in order, with the number of words examined and of words reported. It holds
// for the same target under the same options and, when the check looked a word up in the
// source, for the same source; the caller forgets everything whenever the engine's answers
// or the special words change.
//
// Bounded in two generations: when the current one is full it becomes the previous one and
// the one before is dropped; a result found in the previous one moves to the current one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSegmentResultMemo {
 public:
  struct TLimits {
    std::size_t MaxTextUnits = 512;  // of a target, and of a source that is looked at
    std::size_t MaxGenerationBytes = 2 * 1024 * 1024;
  };

  struct TResult {
    std::int32_t TotalWords = 0;
    std::int32_t Reported = 0;
    // The words handed on, each behind one code unit holding its length (AppendWord): the
    // words of a target that the memo takes are far shorter than 65,536 units.
    std::u16string Words;
  };
  static void AppendWord(std::u16string& aWords, std::u16string_view aWord);
  // Calls aProc with each word of TResult::Words in order.
  template <typename F>
  static void ForEachWord(std::u16string_view aWords, F&& aProc) {
    while (!aWords.empty()) {
      const std::size_t length = aWords.front();
      aProc(aWords.substr(1, length));
      aWords.remove_prefix(1 + length);
    }
  }

  TSegmentResultMemo() = default;
  explicit TSegmentResultMemo(TLimits aLimits) : FLimits(aLimits) {}

  // Whether a check of aTarget may be remembered at all.
  bool Takes(std::u16string_view aTarget) const { return FitsLimit(aTarget.size()); }
  // The hash that Find and Remember take for aTarget under aOptions.
  static std::size_t HashOf(std::u16string_view aTarget, std::uint8_t aOptions);
  // The remembered result for aTarget under aOptions with aSource, into aResult.
  bool Find(std::size_t aHash, std::u16string_view aTarget, std::uint8_t aOptions,
            std::u16string_view aSource, TResult& aResult);
  // aSourceLookedAt is the source when the check looked a word up in it, else empty.
  void Remember(std::size_t aHash, std::u16string_view aTarget, std::uint8_t aOptions,
                std::optional<std::u16string_view> aSourceLookedAt, const TResult& aResult);
  void Clear();

  std::size_t Count() const { return FCurrent.Entries.size() + FPrevious.Entries.size(); }

 private:
  struct TEntry {
    std::size_t Hash = 0;    // of the target and the options
    std::uint32_t Text = 0;  // offset of the target, then the source when looked at, then the words
    std::uint32_t WordsLength = 0;
    std::uint16_t TargetLength = 0;
    std::uint16_t SourceLength = 0;
    std::int32_t TotalWords = 0;
    std::int32_t Reported = 0;
    std::uint8_t Options = 0;
    bool LooksAtSource = false;
  };
  struct TGeneration {
    std::vector<TEntry> Entries;
    // Entry index + 1 and, beside it, 32 more bits of the entry's hash, so that a target never
    // seen costs one cache line; 0 when free; at most half full.
    struct TSlot {
      std::uint32_t Entry = 0;
      std::uint32_t Hash = 0;
    };
    std::vector<TSlot> Slots;
    std::u16string Text;
    std::size_t Bytes() const {
      return Entries.size() * sizeof(TEntry) + Slots.size() * sizeof(TSlot) +
             Text.size() * sizeof(char16_t);
    }
    const TEntry* Find(std::size_t aHash, std::u16string_view aTarget, std::uint8_t aOptions,
                       std::u16string_view aSource) const;
    void Add(const TEntry& aEntry, std::u16string_view aTarget, std::u16string_view aSource,
             std::u16string_view aWords);
    void Clear();
  };

  // Lengths are kept in 16 bits.
  bool FitsLimit(std::size_t aUnits) const {
    return aUnits <= FLimits.MaxTextUnits && aUnits <= UINT16_MAX;
  }
  void Add(std::size_t aHash, TEntry aEntry, std::u16string_view aTarget,
           std::u16string_view aSource, std::u16string_view aWords);

  TLimits FLimits;
  TGeneration FCurrent;
  TGeneration FPrevious;
};

}  // namespace qv
