/*
 * Formats one reported word as a TSV row, a compiler-style message or a JSON object, appended to
 * the caller's string. AppendOccurrence picks the form from the settings; the two forms that show
 * a position get it from PlaceOf, and JSON strings go through AppendJsonString. Nothing is kept
 * between calls, so the records stand in the order of the calls.
 */
#include "tools/qvspell/check_output.h"

#include <cstdio>

#include "common/utf.h"
#include "model/unknown_word.h"
#include "tools/common/text_escape.h"

namespace qv::tools {

namespace {

void AppendUnicodeEscape(std::string& aOut, char16_t aUnit) {
  // Backslash, u, four hex digits and the ending null take seven of the eight bytes, as a UTF-16
  // unit never exceeds FFFF.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(aUnit));
  aOut += buffer;
}

// Without a recorded place for the offset, the unit counts as a single line starting at column 1:
// offset 4 gives column 5.
TextPlace PlaceOf(const TranslationUnit& aUnit, std::size_t aOffset) {
  if (aOffset < aUnit.places.size())
    return aUnit.places[aOffset];
  return TextPlace{static_cast<std::uint32_t>(aUnit.line), static_cast<std::uint32_t>(aOffset + 1)};
}

}  // namespace

void AppendJsonString(std::string& aOut, std::u16string_view aText) {
  aOut += '"';
  for (std::size_t i = 0; i < aText.size(); ++i) {
    const char16_t c = aText[i];
    switch (c) {
      case u'"':
        aOut += "\\\"";
        continue;
      case u'\\':
        aOut += "\\\\";
        continue;
      case u'\n':
        aOut += "\\n";
        continue;
      case u'\r':
        aOut += "\\r";
        continue;
      case u'\t':
        aOut += "\\t";
        continue;
      default:
        break;
    }
    // The cases above continue the loop, so only control characters without a short escape are
    // caught here.
    if (c < 0x20) {
      AppendUnicodeEscape(aOut, c);
    } else if (IsHighSurrogate(c) && i + 1 < aText.size() && IsLowSurrogate(aText[i + 1])) {
      AppendUtf16ToUtf8(aOut, aText.substr(i, 2));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      // UTF-8 cannot carry a lone surrogate, so it is written as an escape and the output stays
      // well-formed.
      AppendUnicodeEscape(aOut, c);
    } else {
      AppendUtf16ToUtf8(aOut, aText.substr(i, 1));
    }
  }
  aOut += '"';
}

void AppendOccurrence(std::string& aOut, const OutputSettings& aSettings,
                      const TranslationUnit& aUnit, const ReportedWord& aWord,
                      const TStringArray& aSuggestions) {
  // Looked up for every format, so the unit's file index must be valid even when TSV leaves the
  // name out.
  const std::string& file = aSettings.fileNames.at(aUnit.file);
  switch (aSettings.format) {
    case OutputFormat::kTsv:
      if (aSettings.nameFiles) {
        aOut += file;
        aOut += '\t';
      }
      aOut += aUnit.text.id;
      aOut += '\t';
      aOut += EscapeText(aWord.word);
      if (aSettings.suggest) {
        // The tab is written even when there are no suggestions, so the column count does not vary
        // from row to row.
        aOut += '\t';
        for (std::size_t i = 0; i < aSuggestions.size(); ++i) {
          if (i > 0)
            aOut += ", ";
          aOut += EscapeText(aSuggestions[i]);
        }
      }
      aOut += '\n';
      return;
    case OutputFormat::kGnu: {
      const TextPlace at = PlaceOf(aUnit, aWord.offset);
      aOut += file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
              ": unknown word \"" + EscapeText(aWord.word) + "\"";
      if (aSettings.suggest && !aSuggestions.empty()) {
        aOut += " (suggestions: ";
        for (std::size_t i = 0; i < aSuggestions.size(); ++i) {
          if (i > 0)
            aOut += ", ";
          aOut += EscapeText(aSuggestions[i]);
        }
        aOut += ')';
      }
      aOut += '\n';
      return;
    }
    case OutputFormat::kJson: {
      const TextPlace at = PlaceOf(aUnit, aWord.offset);
      aOut += "{\"file\":";
      AppendJsonString(aOut, Utf8ToUtf16(file));
      aOut += ",\"line\":" + std::to_string(at.line) + ",\"column\":" + std::to_string(at.column) +
              ",\"unit\":";
      AppendJsonString(aOut, Utf8ToUtf16(aUnit.text.id));
      aOut += ",\"word\":";
      AppendJsonString(aOut, aWord.word);
      aOut += ",\"key\":";
      AppendJsonString(aOut, TUnknownWord::KeyOf(aWord.word));
      // The length counts UTF-16 units, not characters or bytes: a surrogate pair adds 2.
      aOut += ",\"offset\":" + std::to_string(aWord.offset) +
              ",\"length\":" + std::to_string(aWord.word.size());
      if (aSettings.suggest) {
        aOut += ",\"suggestions\":[";
        for (std::size_t i = 0; i < aSuggestions.size(); ++i) {
          if (i > 0)
            aOut += ',';
          AppendJsonString(aOut, aSuggestions[i]);
        }
        aOut += ']';
      }
      aOut += "}\n";
      return;
    }
  }
}

}  // namespace qv::tools
