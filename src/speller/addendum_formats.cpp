#include "speller/addendum_formats.h"

#include "common/utf.h"
#include "platform/codepage.h"

namespace qv {

namespace {

std::u16string DecodeUtf16BE(std::string_view aBytes) {
  std::u16string text;
  text.reserve(aBytes.size() / 2);
  for (std::size_t i = 0; i + 1 < aBytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>((static_cast<unsigned char>(aBytes[i]) << 8) |
                                         static_cast<unsigned char>(aBytes[i + 1])));
  }
  return text;
}

std::u16string DecodeByByteOrderMark(std::string_view aBytes) {
  if (aBytes.starts_with("\xEF\xBB\xBF"))
    return Utf8ToUtf16(aBytes.substr(3));
  if (aBytes.starts_with("\xFF\xFE"))
    return DecodeUtf16LE(aBytes.substr(2));
  if (aBytes.starts_with("\xFE\xFF"))
    return DecodeUtf16BE(aBytes.substr(2));
  return platform::DecodeCodePage(aBytes, platform::kAnsiCodePage);
}

}  // namespace

std::vector<TAddendumConfigLine> ParseAddendumConfig(std::u16string_view aText) {
  std::vector<TAddendumConfigLine> lines;
  for (;;) {
    const std::size_t end = aText.find(u"\r\n");
    if (end == std::u16string_view::npos)
      break;
    // An empty line reads its CR as the state and gives an empty name.
    lines.push_back({aText[0], std::u16string(end > 0 ? aText.substr(1, end - 1) : u"")});
    aText.remove_prefix(end + 2);
  }
  return lines;
}

std::u16string DecodeUtf16LE(std::string_view aBytes) {
  std::u16string text;
  text.reserve(aBytes.size() / 2);
  for (std::size_t i = 0; i + 1 < aBytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(aBytes[i]) |
                                         (static_cast<unsigned char>(aBytes[i + 1]) << 8)));
  }
  return text;
}

std::string EncodeUtf16LE(std::u16string_view aText) {
  std::string bytes;
  bytes.reserve(aText.size() * 2);
  for (char16_t c : aText) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::vector<std::u16string> DecodeTextFileLines(std::string_view aBytes) {
  const std::u16string text = DecodeByByteOrderMark(aBytes);
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
      ++end;
    lines.emplace_back(text, start, end - start);
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
      ++end;
    start = end + 1;
  }
  return lines;
}

std::string EncodeAddendumFile(const std::vector<std::u16string>& aEntries) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::u16string& entry : aEntries) {
    bytes += Utf16ToUtf8(entry);
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace qv
