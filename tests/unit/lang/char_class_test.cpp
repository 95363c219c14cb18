#include "lang/char_class.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace qv::lang {
namespace {

// The rows are filled by position, so the order of the bools must stay that of the column heading
// in the table.
struct CharCase {
  char16_t c;
  bool letter, lower, upper, punctuation, symbol, separator, white, breakChar;
};

TEST(CharacterCategories, FollowThePlatformIncludingItsLatin1Deviations) {
  const CharCase cases[] = {
      // c       letter lower  upper  punct  symbol sep    white  break
      {u'a', true, true, false, false, false, false, false, false},
      {u'Z', true, false, true, false, false, false, false, false},
      {u'5', false, false, false, false, false, false, false, false},
      {u'_', false, false, false, true, false, false, false, false},
      {0x00B7, false, false, false, true, false, false, false, false},
      {u'-', false, false, false, true, false, false, false, true},
      {u'+', false, false, false, false, true, false, false, true},
      {0x00A7, false, false, false, false, true, false, false, true},  // section sign: symbol
      {0x00B6, false, false, false, false, true, false, false, true},  // pilcrow: symbol
      {0x00AA, true, true, false, false, false, false, false, false},  // ordinals: lower case
      {0x00BA, true, true, false, false, false, false, false, false},
      {0x00AD, false, false, false, true, false, false, false, true},  // soft hyphen: dash
      {u' ', false, false, false, false, false, true, true, false},
      {0x00A0, false, false, false, false, false, true, true, false},
      {u'\t', false, false, false, false, false, false, true, false},
      {0x0085, false, false, false, false, false, false, true, false},
      {0x3000, false, false, false, false, false, true, true, false},
      {0x2028, false, false, false, false, false, true, true, false},
      {0x01C5, true, false, false, false, false, false, false, false},   // title case
      {0xD800, false, false, false, false, false, false, false, false},  // surrogates: nothing
      {0xDFFF, false, false, false, false, false, false, false, false},
  };
  for (const CharCase& c : cases) {
    // The expectations below do not print the character, so the trace names it. The cast makes it
    // appear as a number and not as a character.
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(c.c));
    EXPECT_EQ(IsLetter(c.c), c.letter);
    EXPECT_EQ(IsLowerLetter(c.c), c.lower);
    EXPECT_EQ(IsUpperLetter(c.c), c.upper);
    EXPECT_EQ(IsPunctuation(c.c), c.punctuation);
    EXPECT_EQ(IsSymbol(c.c), c.symbol);
    EXPECT_EQ(IsSeparator(c.c), c.separator);
    // White space and separators overlap without being equal: tab and U+0085 are white but no
    // separators, while U+00A0 is both.
    EXPECT_EQ(IsWhiteSpace(c.c), c.white);
    // Breaking is a property of its own: "-" and "_" are both punctuation, yet only "-" breaks, so
    // "a-b" can be cut where "a_b" cannot.
    EXPECT_EQ(IsBreakChar(c.c), c.breakChar);
  }
}

// IsLetterOrDigit is wider than IsLetter or IsDigit taken together: U+0663 passes it although
// IsDigit refuses it.
TEST(CharacterCategories, DigitsAreAsciiButLetterOrDigitTakesEveryScript) {
  EXPECT_TRUE(IsDigit(u'0'));
  EXPECT_FALSE(IsDigit(0x0663));  // ARABIC-INDIC DIGIT THREE
  EXPECT_TRUE(IsLetterOrDigit(0x0663));
  EXPECT_TRUE(IsLetterOrDigit(0x05D0));   // HEBREW LETTER ALEF
  EXPECT_FALSE(IsLetterOrDigit(0x0301));  // combining acute
}

TEST(CharacterCategories, SingleCharacterBitsBelongToTheirCharactersAlone) {
  struct BitCase {
    std::uint32_t bit;
    std::u16string_view members;
  };
  const BitCase cases[] = {
      {char_bit::At, u"@"},
      {char_bit::AtOrDot, u"@."},
      {char_bit::Zero, u"0"},
      {char_bit::DotOrDigit, u".0123456789"},
      {char_bit::Digit, u"0123456789"},
      // The common run of the scanner's short path.
      {char_bit::AsciiLetter, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
      {char_bit::RunOpen, u"(%\"'\u2018\u201C"},
      {char_bit::RunClose, u",.:;)?!\"\u2019\u201D"},
  };
  for (const BitCase& c : cases) {
    for (std::uint32_t u = 0; u < 0x10000; ++u) {
      const auto ch = static_cast<char16_t>(u);
      ASSERT_EQ(Has(ch, c.bit), c.members.find(ch) != std::u16string_view::npos)
          << "bit " << c.bit << " at U+" << std::hex << u;
    }
  }
}

}  // namespace
}  // namespace qv::lang
