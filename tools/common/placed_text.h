// Decoding UTF-8 into a unit's text while keeping where each code unit came from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/translation_unit.h"

namespace qv::tools {

// Appends aBytes, UTF-8, to aText (U+FFFD for each byte that starts no well-formed
// sequence). With aPlaces, also the place of each code unit appended: line aLine, and the
// column of the first byte of its sequence, which is aColumns[byte index] when aColumns is
// given, else aFirstColumn plus the characters before it.
void AppendPlacedUtf8(std::string_view aBytes, std::uint32_t aLine, const std::uint32_t* aColumns,
                      std::uint32_t aFirstColumn, std::u16string& aText,
                      std::vector<TextPlace>* aPlaces);

}  // namespace qv::tools
