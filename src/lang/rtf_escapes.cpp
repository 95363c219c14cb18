/*
 * Scans UTF-16 text for backslash pairs: a cheap test for a backslash, a test for a pair settled
 * by the character after it, and a copy with pairs blanked. None of these changes its argument.
 * Blanking keeps the length, so offsets into the text hold for the copy.
 */
#include "lang/rtf_escapes.h"

#include <cstdint>
#include <cstring>

#include "lang/char_class.h"

namespace qv::lang {

namespace {

bool IsEscapeLetter(char16_t c) {
  return c == u'n' || c == u'r' || c == u't';
}

}  // namespace

bool HasBackslash(std::u16string_view aText) {
  // Four code units per step: a lane equal to the backslash becomes zero, and only a zero
  // lane borrows into its top bit.
  constexpr std::uint64_t kOnes = 0x0001000100010001ull;
  constexpr std::uint64_t kTops = kOnes << 15;
  constexpr std::uint64_t kBackslashes = kOnes * u'\\';
  const std::size_t n = aText.size();
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint64_t lanes = 0;
    std::memcpy(&lanes, aText.data() + i, sizeof lanes);
    lanes ^= kBackslashes;
    // A borrow can also flag a lane of 1 just above a zero lane, but a zero lane exists then, so
    // the answer stays right.
    if (((lanes - kOnes) & ~lanes & kTops) != 0)
      return true;
  }
  for (; i < n; ++i) {
    if (aText[i] == u'\\')
      return true;
  }
  return false;
}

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
    if (copy[i] == u'\\' && IsEscapeLetter(copy[i + 1]) && (i == 0 || copy[i - 1] != u'\\')) {
      copy[i] = u' ';
      copy[i + 1] = u' ';
    }
  }
  return copy;
}

}  // namespace qv::lang
