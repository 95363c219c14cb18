// The exclusion options of a check, a set held in one byte (bit n = option n).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace qv {

enum TQVSpellerOption : std::uint8_t {
  CQvsoExcludeWordsWithNumbers = 0,
  CQvsoExcludeMixedCase = 1,
  CQvsoExcludeSegmentsWithSimilarSource = 2,
  CQvsoExcludeUppercaseWords = 3,
  CQvsoExcludeUppercaseWordsInSource = 4,
  CQvsoExcludeAbbreviations = 5,
};

inline constexpr int kSpellerOptionCount = 6;

class TQVSpellerOptions {
 public:
  constexpr TQVSpellerOptions() = default;
  constexpr TQVSpellerOptions(std::initializer_list<TQVSpellerOption> options) {
    for (auto option : options)
      Include(option);
  }
  static constexpr TQVSpellerOptions FromByte(std::uint8_t bits) {
    TQVSpellerOptions options;
    options.bits_ = static_cast<std::uint8_t>(bits & kAllBits);
    return options;
  }

  constexpr bool Contains(TQVSpellerOption option) const { return (bits_ >> option) & 1u; }
  constexpr void Include(TQVSpellerOption option) {
    bits_ = static_cast<std::uint8_t>(bits_ | (1u << option));
  }
  constexpr void Exclude(TQVSpellerOption option) {
    bits_ = static_cast<std::uint8_t>(bits_ & ~(1u << option));
  }
  constexpr std::uint8_t Byte() const { return bits_; }
  constexpr bool operator==(const TQVSpellerOptions&) const = default;

 private:
  static constexpr std::uint8_t kAllBits = (1u << kSpellerOptionCount) - 1;
  std::uint8_t bits_ = 0;
};

// Words with numbers, mixed-case words found in the source, segments whose target
// matches the source.
inline constexpr TQVSpellerOptions kDefaultSpellerOptions{
    CQvsoExcludeWordsWithNumbers, CQvsoExcludeMixedCase, CQvsoExcludeSegmentsWithSimilarSource};

// The stored encoding: bit n set exactly when option n is in the set.
std::uint32_t SpellerOptionsToInt(TQVSpellerOptions aOptions);
// Bits 6 to 31 are ignored.
TQVSpellerOptions IntToSpellerOptions(std::uint32_t aValue);

}  // namespace qv
