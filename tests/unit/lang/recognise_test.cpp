/*
 * Tests how a range of characters gets its class and flags, from the symbol table up to whole
 * addresses. ClassifyRange must explain the entire range, while Recognise may stop at an earlier
 * end that the tokenizer then uses as a cut. The single recognisers beneath them are called
 * directly for the details of numbers, addresses and range limits. They take a begin and an end
 * pointer and return where the match ends, with the begin pointer standing for no match.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/utf.h"
#include "lang/classify.h"
#include "lang/symbol_table.h"

namespace qv {
namespace {

namespace f = word_flag;
using W = TOsLWord;

// The class is input and output of ClassifyRange: "in" is what the caller passes and "cls" what
// must stand there afterwards.
struct ClassifyCase {
  std::u16string text;
  W::TWordClass in;
  W::TWordClass cls;
  std::uint16_t flags;
};

// The longest spelling that begins the text wins over the one-character spellings it
// begins; a text that no spelling begins has no symbol.
TEST(LookupSymbol, FindsTheFirstSpellingOfTheTableThatBeginsTheText) {
  namespace k = symbol_kind;
  // The length counts the units of the spelling found. "=>" gives 1, because only its "=" is a
  // spelling of the table, and ".." gives 0 although "..." is one.
  const struct {
    std::u16string text;
    std::size_t length;
    std::uint16_t kind;
  } cases[] = {
      {u"<=x", 2, k::LessOrEqual}, {u"<>", 2, k::NotEqual},  {u"<x", 1, k::Less},
      {u"==", 2, k::Equal},        {u"=>", 1, k::Equal},     {u"...", 3, k::Ellipsis},
      {u"..", 0, k::None},         {u"\u2212", 1, k::Minus}, {u"\u00F7", 1, k::Divide},
      {u"a+", 0, k::None},         {u"", 0, k::None},        {u"+", 1, k::Plus},
  };
  for (const auto& c : cases) {
    // No kind in the table is 99, so the rows with length 0 also prove that a failed lookup writes
    // None.
    std::uint16_t kind = 99;
    const char16_t* first = c.text.data();
    EXPECT_EQ(LookupSymbol(first, first + c.text.size(), kind) - first,
              static_cast<std::ptrdiff_t>(c.length))
        << Utf16ToUtf8(c.text);
    EXPECT_EQ(kind, c.kind) << Utf16ToUtf8(c.text);
  }
}

TEST(ClassifyRange, GivesClassAndFlagsOfAWordCoveringTheRange) {
  const std::uint16_t numberFlags = f::Digit | f::Punctuation;
  const ClassifyCase cases[] = {
      {u"1,000.50", W::wcWord, W::wcNumber, numberFlags},
      {u"1.000,50", W::wcWord, W::wcNumber, numberFlags},
      {u"12345,678", W::wcWord, W::wcNumber, numberFlags},  // the first group is not limited
      {u"1,00", W::wcWord, W::wcNumber, numberFlags},       // decimal comma
      {u"1.", W::wcWord, W::wcNumber, numberFlags},
      {u".5", W::wcWord, W::wcNumber, numberFlags},
      {u"0x1F", W::wcWord, W::wcNumber, f::Digit | f::Lower | f::Upper},
      {u"0xZZ", W::wcWord, W::wcWord, f::Digit | f::Lower | f::Upper},
      {u"2.5E-3", W::wcWord, W::wcNumber, f::Digit | f::Punctuation | f::Upper},
      {u"1e5", W::wcWord, W::wcNumber, f::Digit | f::Lower | f::Hexa | f::XDigit},
      {u"123", W::wcWord, W::wcNumber, f::Digit},
      {u"1\u00B7", W::wcWord, W::wcNumber, f::Digit},
      {u"a", W::wcWord, W::wcWord, 0x0114},
      {u"A", W::wcWord, W::wcWord, f::Capitalized | f::Hexa | f::XDigit},
      {u"\u00B7", W::wcWord, W::wcWord, 0},
      {u"192.168.0.1/24", W::wcWord, W::wcOther, other_kind::IPv4},
      {u"10.0.0.300", W::wcWord, W::wcOther, other_kind::Version},
      {u"1.2.3.4.5", W::wcWord, W::wcOther, other_kind::Version},
      {u"2.1.3(45)", W::wcWord, W::wcOther, other_kind::Version},
      {u"x@y.z", W::wcWord, W::wcOther, other_kind::URI},
      {u"john@example.com.", W::wcWord, W::wcOther, other_kind::URI},  // "." is a host character
      {u"ftp://host/a", W::wcWord, W::wcOther, other_kind::URI},
      {u"ftp://[::1]:8080/x", W::wcWord, W::wcOther, other_kind::URI},
      {u"http://h/p%41th?q=1&r=%2F#frag", W::wcWord, W::wcOther, other_kind::URI},
      {u"a:b", W::wcWord, W::wcOther, other_kind::URI},
      {u"www.example.org", W::wcWord, W::wcOther, other_kind::URI},
      {u"*.txt", W::wcWord, W::wcOther, other_kind::FileName},
      {u".doc", W::wcWord, W::wcOther, other_kind::Extension},
      {u"&amp;", W::wcWord, W::wcOther, other_kind::XMLEntity},
      {u"&#160;", W::wcWord, W::wcOther, other_kind::XMLEntity},
      {u"&#x1F;", W::wcWord, W::wcOther, other_kind::XMLEntity},
      {u"<=", W::wcWord, W::wcSymbol, symbol_kind::LessOrEqual},
      {u"...", W::wcWord, W::wcSymbol, symbol_kind::Ellipsis},
      {u"*", W::wcWord, W::wcSymbol, symbol_kind::Times},
      {u"\u2212", W::wcWord, W::wcSymbol, symbol_kind::Minus},
      {u"<<", W::wcWord, W::wcWord, f::Symbol},  // the table covers only its first "<"
      {u"<<", W::wcSymbol, W::wcSymbol, symbol_kind::None},
      {u"\u2264", W::wcSymbol, W::wcSymbol, symbol_kind::LessOrEqual},
      {u"\t \n", W::wcWhiteSpace, W::wcWhiteSpace, 0x0007},
      {u"<b>", W::wcTag, W::wcTag, 0},
      {u"42", W::wcNumber, W::wcNumber, 0},  // other classes keep their class and get 0
  };
  for (const ClassifyCase& c : cases) {
    W::TWordClass cls = c.in;
    // Starting with all bits set exposes flags that are left unwritten, which matters for the rows
    // that expect 0.
    std::uint16_t flags = 0xFFFF;
    ClassifyRange(c.text.data(), c.text.data() + c.text.size(), cls, flags, true);
    EXPECT_EQ(cls, c.cls) << Utf16ToUtf8(c.text);
    EXPECT_EQ(flags, c.flags) << Utf16ToUtf8(c.text);
  }
}

// The end is an exclusive offset. A row with end 0 still expects flags, since they are gathered
// from the characters even when nothing is recognised.
struct RecogniseCase {
  std::u16string text;
  std::size_t end;  // 0: nothing recognised
  W::TWordClass cls;
  std::uint16_t flags;
};

// For numbers the flags describe the whole range and not the recognised part: "1,000x" ends after
// "1" but carries Punctuation and Lower. Whoever cuts there has to classify the head again. Where
// nothing is recognised the class stays wcWord.
TEST(Recognise, EndsAtTheFirstAcceptedAttempt) {
  const RecogniseCase cases[] = {
      {u"192.168.0.1/33", 11, W::wcOther, other_kind::IPv4},  // ends before the "/"
      {u"1.2.3.", 5, W::wcOther, other_kind::Version},        // ends before the final "."
      {u"1.2.3.4.", 7, W::wcOther, other_kind::Version},      // no IPv4 with a trailing "."
      {u"1,000x", 1, W::wcNumber, f::Digit | f::Punctuation | f::Lower},  // "," may follow
      {u"1,5.", 1, W::wcNumber, f::Digit | f::Punctuation},  // "," may follow a plain number
      {u"12:30", 2, W::wcNumber, f::Digit | f::Punctuation},
      {u"a@b", 0, W::wcWord, f::Lower | f::Punctuation},  // no "." after the domain label
      {u"ftp://host/?q", 0, W::wcWord, f::Lower | f::Punctuation},
      {u"ftp://host//a", 0, W::wcWord, f::Lower | f::Punctuation},
      {u"ftp://host:", 0, W::wcWord, f::Lower | f::Punctuation},
      {u"a-b", 0, W::wcWord, f::Lower | f::Punctuation},
      {u"&#X1F;", 0, W::wcWord, f::Punctuation | f::Upper | f::Digit},
      {u"!=", 0, W::wcWord, f::Punctuation | f::Symbol},
      {u"&amp;x", 5, W::wcOther, other_kind::XMLEntity},  // any end after the start
      {u"<<", 1, W::wcSymbol, symbol_kind::Less},
      {u"-x", 1, W::wcSymbol, symbol_kind::Minus},
      {u"(*", 0, W::wcWord, f::Punctuation},
      {u"www.x.com\"", 0, W::wcWord,
       f::Lower | f::Punctuation},                    // a host must end the range or meet "/"
      {u"x.y@a.b,", 8, W::wcOther, other_kind::URI},  // "," is a host character
  };
  for (const RecogniseCase& c : cases) {
    // Recognition starts from a plain word, the class that the tokenizer gives to text it has not
    // yet split.
    W::TWordClass cls = W::wcWord;
    std::uint16_t flags = 0;
    const char16_t* end =
        Recognise(c.text.data(), c.text.data() + c.text.size(), cls, flags, false);
    const std::size_t expectedEnd = c.end;
    EXPECT_EQ(static_cast<std::size_t>(end - c.text.data()), expectedEnd) << Utf16ToUtf8(c.text);
    EXPECT_EQ(cls, c.cls) << Utf16ToUtf8(c.text);
    EXPECT_EQ(flags, c.flags) << Utf16ToUtf8(c.text);
  }
}

// Turns the returned pointer into an offset, so that 0 means refusal. The class is only needed for
// the call and is dropped.
template <class F>
std::size_t EndOf(const std::u16string& text, F recogniser) {
  W::TWordClass cls = W::wcWord;
  return static_cast<std::size_t>(recogniser(text.data(), text.data() + text.size(), cls) -
                                  text.data());
}

TEST(Recognisers, NumbersFollowTheirSeparators) {
  // The helpers bind the separators by value, which gives both kinds of number recogniser the
  // three-argument shape that EndOf calls.
  auto grouped = [](char16_t decimal, char16_t group) {
    return [=](const char16_t* b, const char16_t* e, W::TWordClass& cls) {
      return RecogniseGroupedNumber(b, e, decimal, group, cls);
    };
  };
  auto number = [](char16_t decimal) {
    return [=](const char16_t* b, const char16_t* e, W::TWordClass& cls) {
      return RecogniseNumber(b, e, decimal, cls);
    };
  };
  // The grouped form takes a trailing decimal separator into the number; the ungrouped form
  // further down leaves it outside and ends at 1.
  EXPECT_EQ(EndOf(u"1.", grouped(u'.', u',')), 2u);
  EXPECT_EQ(EndOf(u"1,000,000.5", grouped(u'.', u',')), 11u);
  EXPECT_EQ(EndOf(u"1,00", grouped(u'.', u',')), 0u);    // a group of two digits
  EXPECT_EQ(EndOf(u"1,0000", grouped(u'.', u',')), 0u);  // and of four
  // A bad group in the mantissa refuses the number altogether, but here only the exponent is given
  // up: "1" remains and "e1,00" stays outside.
  EXPECT_EQ(EndOf(u"1e1,00", grouped(u'.', u',')), 1u);  // in the exponent it only stops
  EXPECT_EQ(EndOf(u"1e+1,000.5", grouped(u'.', u',')), 10u);
  EXPECT_EQ(EndOf(u"1e", grouped(u'.', u',')), 1u);
  EXPECT_EQ(EndOf(u"x", grouped(u'.', u',')), 0u);
  EXPECT_EQ(EndOf(u"1.", number(u'.')), 1u);  // a separator without digits stays outside
  // A separator without digits is accepted when an exponent follows it.
  EXPECT_EQ(EndOf(u"1.e5", number(u'.')), 4u);
  // The prefix without a hexadecimal digit is refused outright; it does not fall back to the
  // number "0".
  EXPECT_EQ(EndOf(u"0x", number(u'.')), 0u);
  EXPECT_EQ(EndOf(u"0X1fz", number(u'.')), 4u);
  EXPECT_EQ(EndOf(u"2,5", number(u',')), 3u);
  W::TWordClass cls = W::wcWord;
  std::uint16_t kind = 0;
  // A fifth part makes the recogniser refuse everything instead of stopping after the fourth.
  const std::u16string ip = u"1.2.3.4.5";
  EXPECT_EQ(RecogniseIPv4(ip.data(), ip.data() + ip.size(), cls, kind), ip.data());
  // Leading zeros are allowed in every part.
  const std::u16string padded = u"001.002.003.004";
  EXPECT_EQ(RecogniseIPv4(padded.data(), padded.data() + padded.size(), cls, kind),
            padded.data() + padded.size());
  EXPECT_EQ(kind, other_kind::IPv4);
}

// Every call gets a window into one longer string, so a recogniser that looked one unit too far
// would find a real character there and not the end of the buffer.
TEST(Recognisers, NeverReadPastTheEndOfTheirRange) {
  // The characters after the range would change every answer if they were read.
  const std::u16string text = u"1.2.3.4/8x@a.b.c://q";
  W::TWordClass cls = W::wcWord;
  std::uint16_t kind = 0;
  EXPECT_EQ(RecogniseIPv4(text.data(), text.data() + 7, cls, kind), text.data() + 7);
  EXPECT_EQ(RecogniseVersion(text.data(), text.data() + 3, cls, kind), text.data() + 3);
  // The window is "x@a". The "." that the domain needs lies at offset 12, just outside.
  EXPECT_EQ(RecogniseEmail(text.data() + 9, text.data() + 12, cls, kind), text.data() + 9);
  // The windows are "a.b.c" and "a.b.c:". The first has no colon and the second has nothing after
  // it, so both are refused although "://q" follows in the string.
  EXPECT_EQ(RecogniseURI(text.data() + 11, text.data() + 16, true, cls, kind), text.data() + 11);
  EXPECT_EQ(RecogniseURI(text.data() + 11, text.data() + 17, true, cls, kind), text.data() + 11);
}

}  // namespace
}  // namespace qv
