/*
 * Detects and blanks out backslash escapes for n, r and t in UTF-16 text.
 */
#include "lang/rtf_escapes.h"

#include "lang/char_class.h"

namespace qv::lang {

namespace {

bool IsEscapeLetter(char16_t c) {
  return c == u'n' || c == u'r' || c == u't';
}

}  // namespace

bool HasSureRTFEscape(std::u16string_view aText) {
  for (std::size_t i = 0; i + 2 < aText.size(); ++i) {
    if (aText[i] == u'\\' && IsEscapeLetter(aText[i + 1]) &&
        (aText[i + 2] == u'\\' || IsUpperLetter(aText[i + 2])))
      return true;
  }
  return false;
}

std::u16string BlankRTFEscapes(std::u16string_view aText) {
  std::u16string copy(aText);
  for (std::size_t i = 0; i + 1 < copy.size(); ++i) {
    // A backslash right after another is left alone. Two spaces replace two characters, so later
    // positions do not move.
    if (copy[i] == u'\\' && IsEscapeLetter(copy[i + 1]) && (i == 0 || copy[i - 1] != u'\\')) {
      copy[i] = u' ';
      copy[i + 1] = u' ';
    }
  }
  return copy;
}

}  // namespace qv::lang
