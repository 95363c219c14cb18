// UTF-16 text as the bytes a file or a record holds, made here rather than by the product's
// own encoders, so that a test compares the product against a second reading.
#pragma once

#include <string>
#include <string_view>

namespace qv::test {

enum class TByteOrder { LittleEndian, BigEndian };

// The code units as they stand (no byte-order mark, no check of surrogates).
inline std::string Utf16Bytes(std::u16string_view aUnits,
                              TByteOrder aOrder = TByteOrder::LittleEndian) {
  std::string bytes;
  bytes.reserve(aUnits.size() * 2);
  for (const char16_t unit : aUnits) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += aOrder == TByteOrder::LittleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

}  // namespace qv::test
