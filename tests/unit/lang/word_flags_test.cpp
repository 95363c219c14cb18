/*
 * Checks the bit sets computed for words and for runs of white space. A table of words fixes the
 * full computation's result for each kind of character; the shortcut for ASCII letters is then
 * compared with the plain computation on words it must take, and must refuse all others untouched.
 * The white-space flags are checked on a mixed run and on uniform ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/utf.h"
#include "lang/classify.h"
#include "lang/detail/word_flags_impl.h"

namespace qv {
namespace {

namespace f = word_flag;

// Passes the text as a half-open pair of pointers; an empty text gives two equal pointers and must
// yield 0.
std::uint16_t Flags(std::u16string_view text, bool apostrophes) {
  return ComputeWordFlags(text.data(), text.data() + text.size(), apostrophes);
}

struct FlagsCase {
  std::u16string text;
  bool apostrophes;
  std::uint16_t flags;
};

TEST(ComputeWordFlags, SetsTheBitsOfEveryCharacterKind) {
  // Capitalized looks at the first character and Upper at later ones: "A" sets only the former,
  // "ABC" both, "d'Artagnan" only Upper. One letter outside a to f is enough to lose Hexa and
  // XDigit, as the x in "0x1F" does. UpperApostrophed needs the switch as well as the capitals:
  // "L'EAU" has it only with true, and "d'Artagnan" lacks it even then.
  const FlagsCase cases[] = {
      {u"a", false, f::Lower | f::Hexa | f::XDigit},  // 0x0114
      {u"A", false, f::Capitalized | f::Hexa | f::XDigit},
      {u"ABC", false, f::Capitalized | f::Upper | f::Hexa | f::XDigit},
      {u"Abc", false, f::Capitalized | f::Lower | f::Hexa | f::XDigit},
      {u"Zoo", false, f::Capitalized | f::Lower},
      {u"123", false, f::Digit},  // all digits: no Hexa
      {u"1e5", false, f::Digit | f::Lower | f::Hexa | f::XDigit},
      {u"0x1F", false, f::Digit | f::Lower | f::Upper},
      {u"", false, 0},
      {u"\u00B7", false, 0},  // the middle dot sets nothing
      {u"1\u00B7", false, f::Digit},
      {u"word_", false, f::Lower | f::Punctuation},
      {u"a\u00A0b", false, f::Lower | f::Separator},
      {u"x+1", false, f::Lower | f::Symbol | f::Digit},
      {u"e\u0301", false, f::Lower | f::Other},  // combining mark
      {u"\u0663", false, f::Other},              // a digit of another script
      {u"\u01C5", false, f::Other},              // title case
      {u"\xD800", false, f::Other},              // a lone surrogate
      {u"\u00AAb", false, f::Lower},             // U+00AA counts as a lower-case letter
      {u"L'EAU", true, f::Capitalized | f::Upper | f::Punctuation | f::UpperApostrophed},
      {u"L'EAU", false, f::Capitalized | f::Upper | f::Punctuation},
      {u"D\u2019ACCORD", true, f::Capitalized | f::Upper | f::Punctuation | f::UpperApostrophed},
      {u"l'EAU", true, f::Lower | f::Upper | f::Punctuation | f::UpperApostrophed},
      {u"d'Artagnan", true, f::Lower | f::Upper | f::Punctuation},
      {u"l'", true, f::Lower | f::Punctuation},  // too short for UpperApostrophed
  };
  for (const FlagsCase& c : cases)
    EXPECT_EQ(Flags(c.text, c.apostrophes), c.flags) << Utf16ToUtf8(c.text);
}

// The tokenizer's shortcut for words of ASCII letters must give the full computation's
// flags, and must leave every other word to it.
TEST(AsciiLetterWordFlags, AgreesWithThePlainFlagsAndTakesNothingElse) {
  const std::u16string taken[] = {u"a",   u"Z",     u"cafe", u"Cafe", u"CAFE", u"cAFE",
                                  u"AbC", u"zebra", u"Word", u"WORD", u"wORd", u"fF"};
  for (const std::u16string& word : taken) {
    SCOPED_TRACE(Utf16ToUtf8(word));
    // Starts with all bits set, so a shortcut that merely added its bits to the old value would
    // fail.
    std::uint16_t flags = 0xFFFF;
    ASSERT_TRUE(lang::detail::AsciiLetterWordFlags(word, flags));
    EXPECT_EQ(flags, lang::detail::PlainWordFlags(word, 0, word.size(), true));
  }
  // Several of these sit right beside the letter ranges: '@' and '[' enclose the capitals, '`' and
  // '{' the small letters. U+0141 has the low byte of 'A' and would slip through if code units
  // were cut to 8 bits. The last word carries a NUL, hence its explicit length.
  const std::u16string refused[] = {u"",          u"a1",  u"don't",  u"e-mail",
                                    u"caf\u00e9", u"x@y", u"A[",     u"`a",
                                    u"{",         u"a.",  u"\u0141", std::u16string(u"a\0", 2)};
  for (const std::u16string& word : refused) {
    SCOPED_TRACE(Utf16ToUtf8(word));
    // An arbitrary value that must survive: on refusal the output is left alone.
    std::uint16_t flags = 0x1234;
    EXPECT_FALSE(lang::detail::AsciiLetterWordFlags(word, flags));
    EXPECT_EQ(flags, 0x1234);
  }
}

TEST(ComputeWhiteSpaceFlags, IsTheUnionOverTheRun) {
  const std::u16string all = u" \t\r\n\u00A0";
  // Five characters yield four bits, so at least two of them share one.
  EXPECT_EQ(ComputeWhiteSpaceFlags(all.data(), all.data() + all.size()), 0x000F);
  const std::u16string spaces = u"  ";
  // Repeating a character adds nothing: two spaces give the Space bit alone.
  EXPECT_EQ(ComputeWhiteSpaceFlags(spaces.data(), spaces.data() + 2), white_space_flag::Space);
  const std::u16string cr = u"\r";
  // A carriage return with no line feed after it already counts as a new line.
  EXPECT_EQ(ComputeWhiteSpaceFlags(cr.data(), cr.data() + 1), white_space_flag::NewLine);
}

}  // namespace
}  // namespace qv
