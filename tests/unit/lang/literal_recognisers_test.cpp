// The product's flags, classification and recognisers against their literal statement
// (reference/literal_recognisers.h): the stated examples, then many short ranges.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/utf.h"
#include "lang/classify.h"
#include "tests/unit/lang/reference/literal_recognisers.h"

namespace qv {
namespace {

using W = TOsLWord;
namespace f = word_flag;
namespace k = other_kind;

struct Recognised {
  std::size_t end;
  W::TWordClass cls;
  std::uint16_t flags;
  bool operator==(const Recognised&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Recognised& r) {
  return out << "end " << r.end << " class " << int{r.cls} << " flags 0x" << std::hex << r.flags
             << std::dec;
}

Recognised ProductRecognise(std::u16string_view t, bool apostrophes) {
  W::TWordClass cls = W::wcWord;
  std::uint16_t flags = 0;
  const char16_t* end = Recognise(t.data(), t.data() + t.size(), cls, flags, apostrophes);
  return {static_cast<std::size_t>(end - t.data()), cls, flags};
}

Recognised LiteralRecognise(std::u16string_view t, bool apostrophes) {
  W::TWordClass cls = W::wcWord;
  std::uint16_t flags = 0;
  const std::size_t end = reference::literal::Recognise(t, cls, flags, apostrophes);
  return {end, cls, flags};
}

Recognised ProductClassify(std::u16string_view t, W::TWordClass in, bool apostrophes) {
  W::TWordClass cls = in;
  std::uint16_t flags = 0;
  ClassifyRange(t.data(), t.data() + t.size(), cls, flags, apostrophes);
  return {t.size(), cls, flags};
}

Recognised LiteralClassify(std::u16string_view t, W::TWordClass in, bool apostrophes) {
  W::TWordClass cls = in;
  std::uint16_t flags = 0;
  reference::literal::ClassifyRange(t, cls, flags, apostrophes);
  return {t.size(), cls, flags};
}

// The examples the rules give, each true of both readings. Texts are followed by a
// character outside the range, which no recogniser may look at.
TEST(LiteralRecognisers, AndTheProductFollowTheStatedExamples) {
  const struct {
    std::u16string text;
    std::size_t end;  // of Recognise on the whole text
    W::TWordClass cls;
    std::uint16_t flags;
  } cases[] = {
      {u"192.168.0.1/24", 14, W::wcOther, k::IPv4},
      {u"192.168.0.1/33", 11, W::wcOther, k::IPv4},
      {u"255.255.255.255", 15, W::wcOther, k::IPv4},
      {u"256.1.1.1", 9, W::wcOther, k::Version},  // a group above 255 is no address
      {u"1.2.3.256", 9, W::wcOther, k::Version},
      {u"10.0.0.300", 10, W::wcOther, k::Version},
      {u"1.2.3.4.5", 9, W::wcOther, k::Version},
      {u"2.1.3(45)", 9, W::wcOther, k::Version},
      {u"1.2.3.", 5, W::wcOther, k::Version},
      {u"1,000.50", 8, W::wcNumber, f::Digit | f::Punctuation},
      {u"1.000,50", 8, W::wcNumber, f::Digit | f::Punctuation},
      {u"12345,678", 9, W::wcNumber, f::Digit | f::Punctuation},
      {u"1,00", 4, W::wcNumber, f::Digit | f::Punctuation},
      {u"1.", 2, W::wcNumber, f::Digit | f::Punctuation},
      {u".5", 2, W::wcNumber, f::Digit | f::Punctuation},
      {u"0x1F", 4, W::wcNumber, f::Digit | f::Lower | f::Upper},
      {u"2.5E-3", 6, W::wcNumber, f::Digit | f::Upper | f::Punctuation},
      {u"x@y.z", 5, W::wcOther, k::URI},
      {u"a@b", 0, W::wcWord, f::Lower | f::Punctuation},
      {u"ftp://host/a", 12, W::wcOther, k::URI},
      {u"ftp://host/?q", 0, W::wcWord, f::Lower | f::Punctuation},
      {u"ftp://host//a", 0, W::wcWord, f::Lower | f::Punctuation},
      {u"ftp://[::1]:8080/x", 18, W::wcOther, k::URI},
      {u"ftp://host:", 0, W::wcWord, f::Lower | f::Punctuation},
      {u"a:b", 3, W::wcOther, k::URI},
      {u"*.txt", 5, W::wcOther, k::FileName},
      {u".doc", 4, W::wcOther, k::Extension},
      {u"&amp;", 5, W::wcOther, k::XMLEntity},
      {u"&#160;", 6, W::wcOther, k::XMLEntity},
      {u"&#x1F;", 6, W::wcOther, k::XMLEntity},
      {u"&#X1F;", 0, W::wcWord, f::Digit | f::Upper | f::Punctuation},
      {u"<=", 2, W::wcSymbol, symbol_kind::LessOrEqual},
      {u"...", 3, W::wcSymbol, symbol_kind::Ellipsis},
  };
  for (const auto& c : cases) {
    const std::u16string padded = c.text + u"5";
    const std::u16string_view t = std::u16string_view(padded).substr(0, c.text.size());
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    const Recognised expected{c.end, c.cls, c.flags};
    EXPECT_EQ(LiteralRecognise(t, false), expected);
    EXPECT_EQ(ProductRecognise(t, false), expected);
  }
}

// Short texts from pieces the recognisers look for: every answer of the product's
// recognisers, flags and classification must be the literal one.
TEST(LiteralRecognisers, AgreeWithTheProductOnShortRanges) {
  static const std::u16string_view pieces[] = {
      u"0", u"1",      u"25",     u"255",    u"256",    u"32",     u"33",     u"9",      u"000",
      u".", u",",      u":",      u"/",      u"//",     u"@",      u"%2F",    u"%",      u"?",
      u"#", u"[",      u"]",      u"(",      u")",      u"&",      u";",      u"*",      u"+",
      u"-", u"=",      u"<",      u">",      u"e",      u"E",      u"x",      u"X",      u"a",
      u"F", u"ftp",    u"www",    u"mail",   u"_",      u"~",      u"'",      u"\u2019", u" ",
      u"!", u"\u00B7", u"\u00E9", u"\u0663", u"\u2212", u"\u2264", u"\u00A0", u"\u01C5",
  };
  // Half the texts are runs of numbers joined by separators, the shapes of addresses,
  // versions and grouped numbers, which loose pieces seldom make.
  static const std::u16string_view numbers[] = {u"0",  u"1",  u"25",  u"255", u"256",
                                                u"32", u"33", u"300", u"007", u"1000"};
  static const std::u16string_view joins[] = {u".", u",", u"/", u":", u"(", u")", u"e", u"E-"};
  std::mt19937 rng(20270104);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<std::size_t> pickNumber(0, std::size(numbers) - 1);
  std::uniform_int_distribution<std::size_t> pickJoin(0, std::size(joins) - 1);
  std::uniform_int_distribution<int> count(1, 9);
  for (int round = 0; round < 200000; ++round) {
    std::u16string text;
    if ((round & 2) != 0) {
      for (int n = count(rng); n > 0; --n)
        text += pieces[pick(rng)];
    } else {
      const int n = count(rng) / 2 + 1;
      for (int i = 0; i < n; ++i) {
        text += numbers[pickNumber(rng)];
        if (i + 1 < n)
          text += (round & 4) != 0 ? joins[pickJoin(rng)] : u".";
      }
      if ((round & 8) != 0)
        text += pieces[pick(rng)];
      else if ((round & 16) != 0)
        text += std::u16string(u"/") + std::u16string(numbers[pickNumber(rng)]);
    }
    const std::u16string padded = text + u"0";
    const std::u16string_view t = std::u16string_view(padded).substr(0, text.size());
    const bool apostrophes = (round & 1) != 0;
    ASSERT_EQ(ProductRecognise(t, apostrophes), LiteralRecognise(t, apostrophes))
        << "Recognise " << Utf16ToUtf8(text);
    for (const W::TWordClass in : {W::wcWord, W::wcSymbol, W::wcWhiteSpace, W::wcPunctuation})
      ASSERT_EQ(ProductClassify(t, in, apostrophes), LiteralClassify(t, in, apostrophes))
          << "ClassifyRange " << Utf16ToUtf8(text) << " as class " << int{in};
  }
}

}  // namespace
}  // namespace qv
