#include <cstdint>

#include "common/utf.h"
#include "tools/qvspell/arguments.h"

namespace qv::tools {

namespace {

constexpr char16_t kKeptByteBase = 0xDC00;  // + a byte from 0x80 to 0xFF

// The length of the well-formed UTF-8 sequence at aAt, or 0.
std::size_t SequenceLength(std::string_view aBytes, std::size_t aAt, char32_t& aCode) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(aBytes[i]); };
  const unsigned char lead = byte(aAt);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    aCode = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, aCode = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, aCode = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, aCode = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (aAt + length > aBytes.size())
    return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(aAt + i) & 0xC0) != 0x80)
      return 0;
    aCode = (aCode << 6) | (byte(aAt + i) & 0x3F);
  }
  if (aCode < min || aCode > 0x10FFFF || (aCode >= 0xD800 && aCode <= 0xDFFF))
    return 0;
  return length;
}

// The bytes the argument came from.
std::string ArgumentBytes(std::u16string_view aArgument) {
  std::string bytes;
  std::size_t runStart = 0;
  for (std::size_t i = 0; i <= aArgument.size(); ++i) {
    const bool kept = i < aArgument.size() && aArgument[i] >= kKeptByteBase + 0x80 &&
                      aArgument[i] <= kKeptByteBase + 0xFF;
    if (kept || i == aArgument.size()) {
      bytes += Utf16ToUtf8(aArgument.substr(runStart, i - runStart));
      if (kept)
        bytes.push_back(static_cast<char>(aArgument[i] - kKeptByteBase));
      runStart = i + 1;
    }
  }
  return bytes;
}

}  // namespace

std::u16string ArgumentFromBytes(std::string_view aBytes) {
  std::u16string text;
  text.reserve(aBytes.size());
  for (std::size_t at = 0; at < aBytes.size();) {
    char32_t code = 0;
    const std::size_t length = SequenceLength(aBytes, at, code);
    if (length == 0) {
      text.push_back(static_cast<char16_t>(kKeptByteBase + static_cast<unsigned char>(aBytes[at])));
      ++at;
      continue;
    }
    if (code >= 0x10000) {
      text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(code));
    }
    at += length;
  }
  return text;
}

std::filesystem::path PathArgument(std::u16string_view aArgument) {
  return std::filesystem::path(ArgumentBytes(aArgument));
}

std::u16string TextArgument(std::u16string_view aArgument) {
  return Utf8ToUtf16(ArgumentBytes(aArgument));
}

}  // namespace qv::tools
