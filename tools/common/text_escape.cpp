#include "tools/common/text_escape.h"

#include <cstdio>

#include "common/utf.h"

namespace qv::tools {

namespace {

bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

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
    } else if (IsHigh(c) && i + 1 < aText.size() && IsLow(aText[i + 1])) {
      out += Utf16ToUtf8(aText.substr(i, 2));
      ++i;
    } else if (IsHigh(c) || IsLow(c)) {
      AppendCode(out, c);
    } else {
      out += Utf16ToUtf8(aText.substr(i, 1));
    }
  }
  return out;
}

}  // namespace qv::tools
