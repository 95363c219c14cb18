// Hashes of UTF-16 text for the speller's memos, in the machine's word size: a 32-bit build
// pays for no 64-bit arithmetic, a 64-bit one mixes four code units a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qv {

namespace detail {

inline constexpr bool kWideWords = sizeof(std::size_t) >= 8;
inline constexpr unsigned kHalfWordBits = kWideWords ? 32 : 16;
inline constexpr std::size_t kHashMultiplier =
    kWideWords ? static_cast<std::size_t>(0x9e3779b97f4a7c15ULL) : std::size_t{0x9e3779b1U};
inline constexpr std::size_t kFinalMultiplier =
    kWideWords ? static_cast<std::size_t>(0xd6e8feb86659fd93ULL) : std::size_t{0x85ebca6bU};

// The low bits pick a table slot, so every input bit has to reach them.
inline std::size_t FinishHash(std::size_t aHash) {
  aHash ^= aHash >> kHalfWordBits;
  aHash *= kFinalMultiplier;
  aHash ^= aHash >> kHalfWordBits;
  return aHash;
}

}  // namespace detail

// A hash of the code units, a machine word of them at a time.
inline std::size_t HashUnits(std::u16string_view aText, std::size_t aSeed = 0) {
  constexpr std::size_t kUnitsPerWord = sizeof(std::size_t) / sizeof(char16_t);
  std::size_t hash = (aText.size() + aSeed) * detail::kHashMultiplier;
  const char16_t* p = aText.data();
  std::size_t left = aText.size();
  for (; left >= kUnitsPerWord; p += kUnitsPerWord, left -= kUnitsPerWord) {
    std::size_t chunk = 0;
    std::memcpy(&chunk, p, sizeof chunk);
    hash = (hash ^ chunk) * detail::kHashMultiplier;
    hash ^= hash >> (detail::kHalfWordBits - 3);
  }
  if (left > 0) {
    std::size_t chunk = 0;
    std::memcpy(&chunk, p, left * sizeof(char16_t));
    hash = (hash ^ chunk) * detail::kHashMultiplier;
  }
  return detail::FinishHash(hash);
}

// A hash of up to eight bytes and a length.
inline std::size_t HashPacked(std::uint64_t aPacked, std::size_t aLength) {
  if constexpr (detail::kWideWords) {
    return detail::FinishHash((static_cast<std::size_t>(aPacked) ^ aLength) *
                              detail::kHashMultiplier);
  } else {
    const auto low = static_cast<std::size_t>(aPacked);
    const auto high = static_cast<std::size_t>(aPacked >> 32);
    std::size_t hash = (low ^ aLength) * detail::kHashMultiplier;
    hash = (hash ^ (hash >> 15) ^ high) * detail::kHashMultiplier;
    return detail::FinishHash(hash);
  }
}

}  // namespace qv
