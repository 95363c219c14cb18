/*
 * Walks UTF-16 text character by character and builds its UTF-8 form, writing backslashes, control
 * characters below U+0020 and unpaired surrogates as ASCII escapes.
 */
#include "tools/common/text_escape.h"

#include <cstdio>

#include "common/utf.h"

namespace qv::tools {

namespace {

void AppendCode(std::string& out, char16_t c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
  out += buffer;
}

}  // namespace

std::string EscapeText(std::u16string_view aText) {
  std::string out;
  for (std::size_t i = 0; i < aText.size(); ++i) {
    const char16_t c = aText[i];
    switch (c) {
      case u'\\':
        out += "\\\\";
        continue;
      case u'\t':
        out += "\\t";
        continue;
      case u'\n':
        out += "\\n";
        continue;
      case u'\r':
        out += "\\r";
        continue;
      default:
        break;
    }
    if (c < 0x20) {
      AppendCode(out, c);
    } else if (IsHighSurrogate(c) && i + 1 < aText.size() && IsLowSurrogate(aText[i + 1])) {
      // Both halves go to the converter together, since neither is a character alone; the extra
      // ++i then steps over the low one.
      out += Utf16ToUtf8(aText.substr(i, 2));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendCode(out, c);
    } else {
      out += Utf16ToUtf8(aText.substr(i, 1));
    }
  }
  return out;
}

}  // namespace qv::tools
