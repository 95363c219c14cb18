/*
 * Checks the conversions between UTF-8, UTF-16 and raw bytes, byte-order marks and the two
 * case-insensitive comparisons. Most tests are tables: each row holds an input with its expected
 * results, and its name is printed when a check fails. The decoding table sends every row through
 * all UTF-8 readings at once, so they are also held against each other. Non-ASCII text is mostly
 * spelled with escapes, which keeps the exact bytes and code units visible.
 */
#include "common/utf.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

// One input through every UTF-8 reading: lenient (U+FFFD per maximal ill-formed
// sequence), strict (nothing at all when ill-formed) and byte-keeping (U+DC00 + each byte).
struct DecodeCase {
  const char* name;
  // A literal converted to std::string ends at its first null, so the row with an embedded null
  // passes its length explicitly.
  std::string utf8;
  std::u16string expected;  // lenient
  // Empty when the strict reading must refuse the input; the same field gives the expected answer
  // of IsWellFormedUtf8.
  std::optional<std::u16string> strict;
  std::u16string kept;
};

TEST(Utf8ToUtf16, DecodesWellFormedAndReplacesEachBadSequence) {
  const std::nullopt_t bad = std::nullopt;
  // The bad rows differ in how many U+FFFD they expect. F0 9F 98 is a valid start of a longer
  // sequence, so the three bytes give one; in F0 8F BF BF the second byte can never follow F0, so
  // each of the four bytes gives its own. Some literals are split because a hex escape would
  // otherwise swallow a following letter such as b.
  const DecodeCase cases[] = {
      {"ascii", "colour", u"colour", u"colour", u"colour"},
      {"two bytes", "\xC3\xA9", u"\u00E9", u"\u00E9", u"\u00E9"},
      {"three bytes", "\xE2\x80\x99", u"\u2019", u"\u2019", u"\u2019"},
      {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", u"\U0001F600", u"\U0001F600"},
      {"lowest three-byte", "\xE0\xA0\x80", u"\u0800", u"\u0800", u"\u0800"},
      {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000", u"\uD7FF\uE000",
       u"\uD7FF\uE000"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", u"\U0010FFFF", u"\U0010FFFF"},
      {"lone continuation",
       "a\x80"
       "b",
       u"a\uFFFDb", bad,
       u"a\xDC80"
       u"b"},
      {"truncated", "a\xE2\x80", u"a\uFFFD", bad, u"a\xDCE2\xDC80"},
      {"truncated before ascii", "\xF0\x9F\x98x", u"\uFFFDx", bad, u"\xDCF0\xDC9F\xDC98x"},
      {"bad lead before a good sequence", "\xE2\xE2\x82\xAC", u"\uFFFD\u20AC", bad,
       u"\xDCE2\u20AC"},
      {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD", bad, u"\xDCC0\xDCAF"},
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", bad, u"\xDCE0\xDC80\xDCAF"},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD", bad,
       u"\xDCF0\xDC8F\xDCBF\xDCBF"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", bad, u"\xDCED\xDCA0\xDC80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", bad,
       u"\xDCF4\xDC90\xDC80\xDC80"},
      {"invalid lead", "\xFF", u"\uFFFD", bad, u"\xDCFF"},
      {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3),
       std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected) << c.name;
    EXPECT_EQ(StrictUtf8ToUtf16(c.utf8), c.strict) << c.name;
    EXPECT_EQ(IsWellFormedUtf8(c.utf8), c.strict.has_value()) << c.name;
    // A bad byte 80 is kept as the unit DC80 and FF as DCFF, while well-formed sequences beside
    // them are decoded as usual.
    EXPECT_EQ(Utf8ToUtf16KeepingBytes(c.utf8), c.kept) << c.name;
    // Whatever the bytes were, the kept form gives them back.
    EXPECT_EQ(Utf16ToUtf8KeepingBytes(c.kept), c.utf8) << c.name;
    // The text already in the string must survive, and the appended part must match the lenient
    // reading.
    std::u16string appended = u"<";
    AppendUtf8ToUtf16(appended, c.utf8);
    EXPECT_EQ(appended, u"<" + c.expected) << c.name;
  }
}

TEST(Utf16ToUtf8, EncodesPairsAndReplacesUnpairedSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"caf\u00E9"), "caf\xC3\xA9");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  // The closing zero ends the text, which leaves four units: a high surrogate followed by a
  // letter, and a low one at the end. Neither has a partner, so each becomes EF BF BD.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
  EXPECT_EQ(Utf16ToUtf8(lone),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(u"r\u00E9sum\u00E9 \u2019")), u"r\u00E9sum\u00E9 \u2019");
}

// Only DC80 to DCFF stand for kept bytes. Ordinary UTF-16 would read D800 DC80 as the pair
// U+10080, but here DC80 gives back the byte 80 and the D800 before it is replaced. DC7F and DD00
// lie just outside the range on either side.
TEST(Utf16ToUtf8KeepingBytes, KeptBytesNeverPairAndOtherSurrogatesAreReplaced) {
  const struct {
    const char* name;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"high before a kept byte", u"\xD800\xDC80", "\xEF\xBF\xBD\x80"},
      {"low below the kept range", u"\xDC7F", "\xEF\xBF\xBD"},
      {"low above the kept range", u"\xDD00", "\xEF\xBF\xBD"},
      {"lone high at the end", u"a\xD800", "a\xEF\xBF\xBD"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf16ToUtf8KeepingBytes(c.text), c.bytes) << c.name;
}

// The bytes 20 19 read in big-endian order give U+2019. Three bytes hold one whole unit, so the
// third is dropped, and a lone D800 passes through unchanged instead of being replaced.
TEST(Utf16Bytes, DecodesEitherOrderKeepingSurrogatesAndDroppingAnOddByte) {
  const struct {
    const char* name;
    std::string bytes;
    ByteOrder order;
    std::u16string expected;
  } cases[] = {
      {"little-endian", std::string("a\0\xC4\0", 4), ByteOrder::LittleEndian, u"a\u00C4"},
      {"big-endian", std::string("\0a\x20\x19", 4), ByteOrder::BigEndian, u"a\u2019"},
      {"odd last byte", std::string("a\0b", 3), ByteOrder::LittleEndian, u"a"},
      {"lone surrogate", std::string("\x00\xD8", 2), ByteOrder::LittleEndian, u"\xD800"},
      {"empty", "", ByteOrder::BigEndian, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeUtf16(c.bytes, c.order), c.expected) << c.name;
  EXPECT_EQ(DecodeUtf16LE(std::string("x\0", 2)), u"x");
  EXPECT_EQ(DecodeUtf16BE(std::string("\0x", 2)), u"x");

  // Five units, so ten bytes: U+1F600 is the pair D83D DE00, stored as 3D D8 00 DE. The D800
  // before it stays unpaired, because another high surrogate follows, and must survive the round
  // trip.
  const std::u16string text = u"a\u00C4\xD800\U0001F600";
  EXPECT_EQ(EncodeUtf16LE(text), std::string("a\0\xC4\0\x00\xD8\x3D\xD8\x00\xDE", 10));
  EXPECT_EQ(DecodeUtf16LE(EncodeUtf16LE(text)), text);
}

// The length is the number of bytes the mark takes up, so it is 3 even when no text follows, and 0
// whenever no mark is found. A cut mark counts as none.
TEST(DetectByteOrderMark, FindsEachMarkOnlyWhole) {
  const struct {
    const char* name;
    std::string bytes;
    MarkedEncoding encoding;
    std::size_t length;
  } cases[] = {
      {"UTF-8", "\xEF\xBB\xBFword", MarkedEncoding::Utf8, 3},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", MarkedEncoding::Utf8, 3},
      {"UTF-16LE", std::string("\xFF\xFEw\0", 4), MarkedEncoding::Utf16LE, 2},
      {"UTF-16BE", std::string("\xFE\xFF\0w", 4), MarkedEncoding::Utf16BE, 2},
      {"cut UTF-8 mark", "\xEF\xBB", MarkedEncoding::None, 0},
      {"one byte of a UTF-16 mark", "\xFF", MarkedEncoding::None, 0},
      {"mark not at the start", "a\xEF\xBB\xBF", MarkedEncoding::None, 0},
      {"plain text", "word", MarkedEncoding::None, 0},
      {"empty", "", MarkedEncoding::None, 0},
  };
  for (const auto& c : cases) {
    const ByteOrderMark mark = DetectByteOrderMark(c.bytes);
    EXPECT_EQ(mark.encoding, c.encoding) << c.name;
    EXPECT_EQ(mark.length, c.length) << c.name;
  }
}

// The ASCII comparison may fold only A to Z. "[" is 5B and "{" is 7B, so a fold that merely
// ignored the bit 20 would wrongly match them. The simple comparison maps unit by unit, so one
// sharp s can never equal the two letters SS.
TEST(CaseInsensitiveEquality, AsciiFoldsOnlyLettersAndSimpleFoldsEveryUnit) {
  const struct {
    std::u16string a;
    std::u16string b;
    bool ascii;
    bool simple;
  } cases[] = {
      {u"Country", u"COUNTRY", true, true},
      {u"", u"", true, true},
      {u"Country", u"Countries", false, false},
      {u"abc", u"abd", false, false},
      // Each pair differs by 0x20 in a code unit that is no ASCII letter.
      {u"[", u"{", false, false},
      {u"@", u"`", false, false},
      {u"\u00E9t\u00E9", u"\u00C9T\u00C9", false, true},
      {u"\u017F", u"s", false, true},  // long s upper-cases to S
      {u"\u00DF", u"SS", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.ascii) << Utf16ToUtf8(c.a + u"|" + c.b);
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.simple) << Utf16ToUtf8(c.a + u"|" + c.b);
    // Run with the sides swapped as well, since the long s row would expose a fold applied to one
    // side only.
    EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.simple) << Utf16ToUtf8(c.b + u"|" + c.a);
  }
  EXPECT_TRUE(EqualsIgnoringAsciiCase(std::string_view("utf-8"), std::string_view("UTF-8")));
  EXPECT_FALSE(EqualsIgnoringAsciiCase(std::string_view("[x"), std::string_view("{X")));
  // In Latin-1 these bytes are the two cases of one letter, but the byte version must leave
  // everything outside ASCII alone.
  EXPECT_FALSE(EqualsIgnoringAsciiCase(std::string_view("\xC9"), std::string_view("\xE9")));
}

}  // namespace
}  // namespace qv
