/*
 * Decodes UTF-8 strictly into UTF-16 and can record a source place for each code unit. SequenceAt
 * accepts or rejects one sequence, and AppendPlacedUtf8 steps through the bytes with it.
 */
#include "tools/common/placed_text.h"

namespace qv::tools {

namespace {

// The length of the well-formed sequence at aBytes[i] and its code point; 0 when none.
std::size_t SequenceAt(std::string_view aBytes, std::size_t i, char32_t& aCode) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(aBytes[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    aCode = b0;
    return 1;
  }
  std::size_t length = 0;
  char32_t code = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    code = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    code = b0 & 0x0F;
    // The narrower range for the second byte keeps out overlong forms (after E0 and F0),
    // surrogates (after ED) and codes above U+10FFFF (after F4). C0 and C1, which could only start
    // overlong forms, are no lead bytes above.
    low = b0 == 0xE0 ? 0xA0 : 0x80;
    high = b0 == 0xED ? 0x9F : 0xBF;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    code = b0 & 0x07;
    low = b0 == 0xF0 ? 0x90 : 0x80;
    high = b0 == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (i + length > aBytes.size())
    return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
      return 0;
    code = (code << 6) | (b & 0x3F);
  }
  aCode = code;
  return length;
}

}  // namespace

void AppendPlacedUtf8(std::string_view aBytes, std::uint32_t aLine, const std::uint32_t* aColumns,
                      std::uint32_t aFirstColumn, std::u16string& aText,
                      std::vector<TextPlace>* aPlaces) {
  std::uint32_t column = aFirstColumn;
  for (std::size_t i = 0; i < aBytes.size();) {
    char32_t code = 0xFFFD;
    std::size_t length = SequenceAt(aBytes, i, code);
    // Skipping just one byte lets decoding resume at the next: E2 82 41 gives U+FFFD twice, then
    // "A".
    if (length == 0) {
      code = 0xFFFD;
      length = 1;
    }
    const TextPlace place{aLine, aColumns != nullptr ? aColumns[i] : column};
    // U+1F600 leaves v = 0xF600 and gives D83D DE00. Both halves get the same place, so the places
    // stay in step with the code units.
    if (code >= 0x10000) {
      const char32_t v = code - 0x10000;
      aText.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      aText.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
      if (aPlaces != nullptr) {
        aPlaces->push_back(place);
        aPlaces->push_back(place);
      }
    } else {
      aText.push_back(static_cast<char16_t>(code));
      if (aPlaces != nullptr)
        aPlaces->push_back(place);
    }
    i += length;
    ++column;
  }
}

}  // namespace qv::tools
