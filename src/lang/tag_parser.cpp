/*
 * Checks by recursive descent whether a markup tag starts at a position and tells where it ends.
 * ParseTag drives a small reader whose methods each consume one piece of syntax and move a shared
 * position forward. A failed piece may leave that position advanced, so the caller must either
 * seek back or give up and return aPos.
 */
#include "lang/tag_parser.h"

#include "lang/char_class.h"

namespace qv::lang {

namespace {

class TagReader {
 public:
  TagReader(std::u16string_view text, std::size_t pos) : FText(text), FPos(pos) {}

  std::size_t Pos() const { return FPos; }
  void Seek(std::size_t pos) { FPos = pos; }

  bool Take(char16_t c) {
    if (FPos < FText.size() && FText[FPos] == c) {
      ++FPos;
      return true;
    }
    return false;
  }

  bool Peek(char16_t c) const { return FPos < FText.size() && FText[FPos] == c; }

  // Returns whether at least one white-space character was taken.
  bool SkipWhiteSpace() {
    const std::size_t start = FPos;
    while (FPos < FText.size() && IsWhiteSpace(FText[FPos]))
      ++FPos;
    return FPos > start;
  }

  bool Name() {
    if (FPos >= FText.size())
      return false;
    const char16_t first = FText[FPos];
    if (!IsLetter(first) && first != u':' && first != u'_')
      return false;
    ++FPos;
    while (FPos < FText.size()) {
      const char16_t c = FText[FPos];
      if (!IsLetterOrDigit(c) && c != u'-' && c != u'.' && c != u':' && c != u'_')
        break;
      ++FPos;
    }
    return true;
  }

  // After "&": "#" digits ";", "#x" hex digits ";" or a name and ";".
  bool Reference() {
    // Only a lower-case "x" starts the hexadecimal form; "&#X41;" fails because "X" is no decimal
    // digit.
    if (Take(u'#')) {
      std::size_t digits = 0;
      if (Take(u'x')) {
        while (FPos < FText.size() && IsHexDigit(FText[FPos])) {
          ++FPos;
          ++digits;
        }
      } else {
        while (FPos < FText.size() && IsDigit(FText[FPos])) {
          ++FPos;
          ++digits;
        }
      }
      return digits > 0 && Take(u';');
    }
    return Name() && Take(u';');
  }

  bool QuotedValue() {
    if (FPos >= FText.size())
      return false;
    const char16_t quote = FText[FPos];
    if (quote != u'"' && quote != u'\'')
      return false;
    ++FPos;
    while (FPos < FText.size()) {
      const char16_t c = FText[FPos];
      if (c == quote) {
        ++FPos;
        return true;
      }
      if (c == 0 || c == u'<')
        return false;
      ++FPos;
      // The "&" is already consumed, as Reference expects. "a&amp;b" passes, while a bare "&" as
      // in "a & b" makes the whole value fail.
      if (c == u'&' && !Reference())
        return false;
    }
    return false;
  }

  bool Attribute() {
    // White space is required before each name, so a="1"b="2" does not pass as two attributes.
    if (!SkipWhiteSpace() || !Name())
      return false;
    SkipWhiteSpace();
    if (!Take(u'='))
      return false;
    SkipWhiteSpace();
    return QuotedValue();
  }

 private:
  std::u16string_view FText;
  std::size_t FPos;
};

}  // namespace

std::size_t ParseTag(std::u16string_view aText, std::size_t aPos) {
  TagReader r(aText, aPos);
  if (!r.Take(u'<'))
    return aPos;
  if (r.Take(u'/')) {
    if (!r.Name())
      return aPos;
    r.SkipWhiteSpace();
    return r.Take(u'>') ? r.Pos() : aPos;
  }
  if (!r.Name())
    return aPos;
  for (;;) {
    // In "<br />" Attribute takes the space and then fails at "/". Going back undoes such partial
    // reads, so the closing steps below see the text right after the last complete attribute; in
    // "<a b>" they then meet "b" instead of ">" and there is no tag.
    const std::size_t before = r.Pos();
    if (!r.Attribute()) {
      r.Seek(before);
      break;
    }
  }
  r.SkipWhiteSpace();
  r.Take(u'/');
  return r.Take(u'>') ? r.Pos() : aPos;
}

}  // namespace qv::lang
