/*
 * Turns the bytes of addendum files into lines and back. Decoding settles the encoding of the
 * whole input first and splits it afterwards; encoding writes a UTF-8 mark, so that the text is
 * read back as UTF-8 whatever the system's ANSI code page is. Configuration text arrives already
 * decoded and is split by a stricter rule.
 */
#include "speller/addendum_formats.h"

#include "common/utf.h"
#include "platform/codepage.h"

namespace qv {

namespace {

std::u16string DecodeByByteOrderMark(std::string_view aBytes) {
  const ByteOrderMark mark = DetectByteOrderMark(aBytes);
  const std::string_view body = aBytes.substr(mark.length);
  switch (mark.encoding) {
    case MarkedEncoding::Utf8:
      return Utf8ToUtf16(body);
    case MarkedEncoding::Utf16LE:
      return DecodeUtf16LE(body);
    case MarkedEncoding::Utf16BE:
      return DecodeUtf16BE(body);
    case MarkedEncoding::None:
      break;
  }
  return platform::DecodeCodePage(aBytes, platform::kAnsiCodePage);
}

}  // namespace

std::vector<TAddendumConfigLine> ParseAddendumConfig(std::u16string_view aText) {
  std::vector<TAddendumConfigLine> lines;
  for (;;) {
    // A lone CR or LF ends no line here and stays in the name. For "1foo" CR LF, end is 4, so the
    // state is "1" and the name is the 3 characters after it.
    const std::size_t end = aText.find(u"\r\n");
    if (end == std::u16string_view::npos)
      break;
    // An empty line reads its CR as the state and gives an empty name.
    lines.push_back({aText[0], std::u16string(end > 0 ? aText.substr(1, end - 1) : u"")});
    aText.remove_prefix(end + 2);
  }
  return lines;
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
    // CR LF must count as one break: "a" CR LF LF "b" gives "a", "" and "b", with one empty line
    // instead of two.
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
