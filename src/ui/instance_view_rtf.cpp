/*
 * Builds one RTF string from a text and its highlight ranges: a header with the colour table, then
 * plain and highlighted runs in turn, then the closing brace. A single position moves forward
 * through the text, and both kinds of run go through the same escaping, so each character is
 * written once. The ranges must come sorted by start, since one that starts before an earlier
 * range is not highlighted there.
 */
#include "ui/instance_view_rtf.h"

#include <algorithm>

namespace qv {

namespace {

void AppendEscaped(std::string& aOut, char16_t c) {
  switch (c) {
    case u'\\':
      aOut += "\\\\";
      return;
    case u'{':
      aOut += "\\{";
      return;
    case u'}':
      aOut += "\\}";
      return;
    case u'\r':
      aOut += "\\par\n";
      return;
    case u'\t':
      aOut += "\\tab ";
      return;
    default:
      break;
  }
  if (c >= 0x20 && c < 0x80) {
    aOut += static_cast<char>(c);
    return;
  }
  // Any other unit by its number, signed 16-bit as RTF writes it, without a fallback
  // character (\uc0 in the header).
  aOut += "\\u";
  // Units from 0x8000 up come out negative: 0xFFFD is written as -3.
  aOut += std::to_string(static_cast<std::int16_t>(c));
  // The space ends the number, so a digit that follows in the text is not read as part of it.
  aOut += ' ';
}

}  // namespace

std::string InstanceRtf(std::u16string_view aText, const std::vector<TTextRange>& aHighlights,
                        std::uint8_t aRed, std::uint8_t aGreen, std::uint8_t aBlue) {
  std::string rtf = "{\\rtf1\\ansi\\uc0\\deff0{\\colortbl;\\red" + std::to_string(aRed) +
                    "\\green" + std::to_string(aGreen) + "\\blue" + std::to_string(aBlue) + ";}\n";
  rtf.reserve(rtf.size() + aText.size() + aText.size() / 4 + aHighlights.size() * 16 + 2);
  const auto size = static_cast<std::int64_t>(aText.size());
  std::int64_t pos = 0;
  std::size_t next = 0;
  while (next < aHighlights.size() || pos < size) {
    // The next highlighted run, overlapping ranges joined, kept within the text.
    std::int64_t start = size;
    std::int64_t end = size;
    if (next < aHighlights.size()) {
      start = std::clamp<std::int64_t>(aHighlights[next].Start, pos, size);
      end = std::clamp<std::int64_t>(
          static_cast<std::int64_t>(aHighlights[next].Start) + aHighlights[next].Length, start,
          size);
      ++next;
      // Touching ranges join too: 2 to 5 and 5 to 8 make one run, 2 to 8.
      while (next < aHighlights.size() && aHighlights[next].Start <= end) {
        end = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(aHighlights[next].Start) + aHighlights[next].Length, end,
            size);
        ++next;
      }
    }
    for (; pos < start; ++pos)
      AppendEscaped(rtf, aText[static_cast<std::size_t>(pos)]);
    if (start < end) {
      rtf += "{\\b\\cf1 ";
      for (; pos < end; ++pos)
        AppendEscaped(rtf, aText[static_cast<std::size_t>(pos)]);
      rtf += '}';
    }
    if (next >= aHighlights.size() && start == size)
      break;
  }
  rtf += '}';
  return rtf;
}

}  // namespace qv
