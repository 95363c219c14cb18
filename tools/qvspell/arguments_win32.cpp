/*
 * Encodes UTF-16 arguments as UTF-8 for the 8-bit argument parser and decodes what comes back,
 * with lone surrogates passing through as three-byte sequences. The two directions mirror each
 * other, so a change to one needs the matching change in the other. Paths and text are taken from
 * the UTF-16 form, with no kept bytes to recover.
 */
#include <cstdint>

#include "platform/files.h"
#include "tools/qvspell/arguments.h"

namespace qv::tools {

std::string ArgumentToParser(std::u16string_view aArgument) {
  std::string out;
  out.reserve(aArgument.size());
  for (std::size_t i = 0; i < aArgument.size(); ++i) {
    std::uint32_t c = aArgument[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < aArgument.size() && aArgument[i + 1] >= 0xDC00 &&
        aArgument[i + 1] <= 0xDFFF) {
      // A proper pair becomes one code point and so takes four bytes, not two three-byte forms:
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (aArgument[i + 1] - 0xDC00);
      ++i;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // A lone surrogate, too: its three bytes come back as that code unit.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string ArgumentFromParser(std::string_view aParsed) {
  // Only ever the output of ArgumentToParser, cut at ASCII characters (an option's "=").
  std::u16string out;
  out.reserve(aParsed.size());
  for (std::size_t i = 0; i < aParsed.size();) {
    const auto byte = static_cast<unsigned char>(aParsed[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // A sequence that would run past the end is dropped, so the loop below never reads outside the
    // view.
    if (i + length > aParsed.size())
      break;
    std::uint32_t c = length == 1   ? byte
                      : length == 2 ? byte & 0x1Fu
                      : length == 3 ? byte & 0x0Fu
                                    : byte & 0x07u;
    for (std::size_t k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<unsigned char>(aParsed[i + k]) & 0x3Fu);
    // 0x1F600 less 0x10000 is 0xF600: its top bits give D83D, its low ten bits DE00.
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += length;
  }
  return out;
}

std::filesystem::path PathArgument(std::u16string_view aArgument) {
  return platform::PathFromText(aArgument);
}

std::u16string TextArgument(std::u16string_view aArgument) {
  return std::u16string(aArgument);
}

}  // namespace qv::tools
