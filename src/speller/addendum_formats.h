// The bytes of the addendum configuration file and of addendum files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/utf.h"  // DecodeUtf16LE and EncodeUtf16LE, which the configuration file uses

namespace qv {

// One line of the configuration text: the state character ("1" for active) and the name.
struct TAddendumConfigLine {
  char16_t State;
  std::u16string Name;
};

// Every line that ends in CR LF; text after the last CR LF is ignored.
std::vector<TAddendumConfigLine> ParseAddendumConfig(std::u16string_view aText);

// The lines of a text file: a UTF-8, UTF-16LE or UTF-16BE byte-order mark gives the
// encoding, the system ANSI code page otherwise. A line ends at CR LF, CR or LF; a break
// at the very end gives no empty last line.
std::vector<std::u16string> DecodeTextFileLines(std::string_view aBytes);

// UTF-8 with byte-order mark, every entry (the last one too) followed by CR LF.
std::string EncodeAddendumFile(const std::vector<std::u16string>& aEntries);

}  // namespace qv
