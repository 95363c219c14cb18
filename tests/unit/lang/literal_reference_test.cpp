// The product's tokenizer against the literal statement of its rules (reference/).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>

#include "common/utf.h"
#include "tests/unit/lang/lang_test_support.h"
#include "tests/unit/lang/reference/literal_tokenizer.h"

namespace qv {
namespace {

// The entries are chosen to collide: "New" begins "New York", "London" and "LONDON" differ in case
// alone, and "a b", "x.y", "Q&A" and "e<b" hold characters at which the scan or the splitting may
// stop.
const TOsLSpecialWordList& Specials() {
  static const TOsLSpecialWordList list = [] {
    TOsLSpecialWordList l;
    for (const char16_t* text :
         {u"New York", u"New", u"London", u"LONDON", u"a b", u"x.y", u"Q&A", u"3M", u"e<b", u"x'y"})
      l.Add(TOsLSpecialWord(text, other_kind::City, 0, 0));
    // Sorting follows the last Add, and the list is const from then on, so all tests search the
    // same order.
    l.Sort();
    return l;
  }();
  return list;
}

// Checks three product lists against one expected result: a fresh one, one with the index
// threshold at 0, and a warm one. A failed ASSERT leaves only this function, so a caller that
// loops must ask for the fatal failure itself.
void ExpectSameAsLiteral(const std::u16string& text, TOsLWordList::TOptions options,
                         const TOsLSpecialWordList* special) {
  const reference::LiteralTokenizer literal(text, options, special);
  const std::vector<std::string> expected = test::Describe(literal.Words(), text);
  const TOsLWordList product(text, options, special);
  ASSERT_EQ(test::Describe(product.Words(), text), expected)
      << Utf16ToUtf8(text) << " options " << int{options.Byte()};
  // With a threshold of 0 even the shortest range reaches the length for reading through the
  // index, so short texts exercise that path too. The list starts empty because the threshold is
  // set only after the base constructor has run.
  test::TunedWordList indexed(0, options);
  indexed.FromSegment(text, options, special);
  ASSERT_EQ(test::Describe(indexed.Words(), text), expected)
      << "indexed: " << Utf16ToUtf8(text) << " options " << int{options.Byte()};
  // One list per option byte that has met every earlier text, as the speller's does: the
  // words it split before come back from its memory of splits.
  static std::map<int, std::unique_ptr<TOsLWordList>> warm;
  // The map outlives the single test. What a warm list remembers depends on all texts compared
  // before in this process, so a failure here may vanish when the text is run alone.
  std::unique_ptr<TOsLWordList>& seasoned = warm[options.Byte()];
  if (!seasoned)
    seasoned = std::make_unique<TOsLWordList>(std::u16string_view(), options, nullptr);
  // The second pass meets the text right after the first has split it, so it checks the remembered
  // splits even for a text that is new to the list.
  for (int pass = 1; pass <= 2; ++pass) {
    seasoned->FromSegment(text, options, special);
    ASSERT_EQ(test::Describe(seasoned->Words(), text), expected)
        << "warm list, pass " << pass << ": " << Utf16ToUtf8(text) << " options "
        << int{options.Byte()};
  }
}

// Appends whole pieces until the length is reached, so the text can exceed it: a length of 1 can
// yield the nine units of "<a t='1'>". The loop ends because no piece is empty. One piece is a
// lone surrogate.
std::u16string RandomText(std::mt19937& rng, std::size_t length) {
  static const std::u16string pieces[] = {
      u"a",      u"Bc",     u"etc",    u"New",    u"York",   u"x",    u"EAU",    u"iPhone",
      u"0",      u"12",     u"255",    u"3",      u".",      u",",    u":",      u";",
      u"!",      u"?",      u"'",      u"\u2019", u"-",      u"_",    u"\u00B7", u"/",
      u"\\",     u"@",      u"%2F",    u"%",      u"&",      u"#",    u"*",      u"+",
      u"=",      u"<",      u">",      u"(",      u")",      u"[",    u"]",      u"{",
      u"}",      u"\"",     u"\u00AB", u"\u00BB", u"~",      u"$",    u" ",      u"  ",
      u"\t",     u"\n",     u"\u00A0", u"<b>",    u"</b>",   u"<ut>", u"</ut>",  u"<a t='1'>",
      u"\\n",    u"\\T",    u"www.",   u"ftp://", u"http:",  u"E",    u"e",      u"x",
      u"\u00E9", u"\u0301", u"\xD800", u"\u2212", u"\u2264", u"...",  u"1.2.3",  u"a@b.c",
      u"&amp;",  u"*.",     u"(*",     u"*)",
  };
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::u16string text;
  while (text.size() < length)
    text += pieces[pick(rng)];
  return text;
}

// The low three bits of the round choose the option byte and the fourth chooses the special words.
// All 16 combinations come round every 16 rounds, which gives each 250 of the 4000 texts. The
// fixed seed repeats the same texts with the same standard library.
TEST(LiteralReference, AgreesOnRandomTextsWithEveryOptionByte) {
  std::mt19937 rng(31337);
  std::uniform_int_distribution<std::size_t> length(1, 120);
  for (int round = 0; round < 4000; ++round) {
    const std::u16string text = RandomText(rng, length(rng));
    const auto options = TOsLWordList::TOptions::FromByte(static_cast<std::uint8_t>(round & 7));
    ExpectSameAsLiteral(text, options, (round & 8) != 0 ? &Specials() : nullptr);
    if (testing::Test::HasFatalFailure())
      return;
  }
}

// Runs of the shapes the tokenizer takes on its short path (letters joined by - / ' and
// U+2019, opening and closing marks, "_", digits, single spaces), their near misses (web
// host names before ".", ":" before another mark, "...", too many parts or opening marks,
// words past the long-range length) and special entries that share their first letters.
std::u16string RandomCommonText(std::mt19937& rng, std::size_t length) {
  static const std::u16string words[] = {u"a",       u"Bc",    u"face",
                                         u"DEF",     u"xYz",   u"New",
                                         u"York",    u"Yahoo", u"O",
                                         u"Save",    u"as",    u"www",
                                         u"mail",    u"ftp",   u"smtp",
                                         u"webmail", u"etc",   u"t",
                                         u"EAU",     u"L",     u"http",
                                         u"12",      u"0",     u"_",
                                         u"__a",     u"x_y",   std::u16string(70, u'q')};
  static const std::u16string glue[] = {
      u" ",  u" ",       u" ",      u" ", u"  ",  u"\t",     u"\u00A0", u"\n", u"-",   u"/",
      u"'",  u"\u2019",  u"'",      u"-", u".",   u",",      u":",      u";",  u")",   u"?",
      u"!",  u"\"",      u"\u201D", u"(", u"%",   u"\u2018", u"\u201C", u"..", u"...", u":)",
      u".)", u"\u201D:", u"((((( ", u"@", u"\\n", u"<b>",    u"_",      u"//", u"2",   u""};
  std::uniform_int_distribution<std::size_t> pickWord(0, std::size(words) - 1);
  std::uniform_int_distribution<std::size_t> pickGlue(0, std::size(glue) - 1);
  std::u16string text;
  while (text.size() < length) {
    text += words[pickWord(rng)];
    text += glue[pickGlue(rng)];
  }
  return text;
}

const TOsLSpecialWordList& CommonRunSpecials() {
  static const TOsLSpecialWordList list = [] {
    TOsLSpecialWordList l;
    for (const char16_t* text : {u"New York", u"New", u"York", u"Yahoo!", u"Yahoo Mail", u"O'Brien",
                                 u"Save_as", u"_etc", u"face-to-face", u"Bc Def", u"L'EAU", u"as"})
      l.Add(TOsLSpecialWord(text, other_kind::Name, 0, 0));
    l.Sort();
    return l;
  }();
  return list;
}

TEST(LiteralReference, AgreesOnCommonRunsAndTheirNearMisses) {
  std::mt19937 rng(4242);
  std::uniform_int_distribution<std::size_t> length(1, 160);
  for (int round = 0; round < 4000; ++round) {
    const std::u16string text = RandomCommonText(rng, length(rng));
    const auto options = TOsLWordList::TOptions::FromByte(static_cast<std::uint8_t>(round & 7));
    const TOsLSpecialWordList* special = nullptr;
    if ((round & 8) != 0)
      special = &CommonRunSpecials();
    else if ((round & 16) != 0)
      special = &Specials();
    ExpectSameAsLiteral(text, options, special);
    if (testing::Test::HasFatalFailure())
      return;
  }
}

// Each text repeats one shape that keeps the splitting or a later pass busy. In "a-a-a-" every cut
// leaves a remainder that the literal tokenizer handles in a nested AddWord, so the depth grows
// with the length; "x'x'" and "a. a. " feed the apostrophe and abbreviation passes.
TEST(LiteralReference, AgreesOnLongRunsThatSplitDeeply) {
  const std::u16string runs[] = {
      std::u16string(300, u'!'),
      std::u16string(u"-(").append(200, u'!').append(u")"),
  };
  std::u16string chain;
  for (int i = 0; i < 100; ++i)
    chain += u"a-";
  std::u16string apostrophes;
  for (int i = 0; i < 100; ++i)
    apostrophes += u"x'";
  std::u16string abbreviations;
  for (int i = 0; i < 100; ++i)
    abbreviations += u"a. ";
  std::u16string addresses;
  for (int i = 0; i < 60; ++i)
    addresses += u"!@!.";
  std::u16string numbers;
  for (int i = 0; i < 60; ++i)
    numbers += u"1,000.";
  for (const std::u16string& text :
       {runs[0], runs[1], chain, apostrophes, abbreviations, addresses, numbers}) {
    for (std::uint8_t options : {0, 6})
      ExpectSameAsLiteral(text, TOsLWordList::TOptions::FromByte(options), &Specials());
  }
}

// The sentence mixes abbreviations, tags, addresses, numbers, apostrophes and a written-out "\n"
// whose reading depends on the options. It ends in blanks, so its copies do not run together.
TEST(LiteralReference, AgreesOnKilobytesOfOrdinaryText) {
  const std::u16string sentence =
      u"Mr. Smith's <b>colour</b> printer (model X-200, see http://example.co.uk/help?id=7) "
      u"prints 1,250 pages/min., i.e. about 20.8 per second; e.g. 3.5\" disks \u2014 "
      u"l'\u00E9t\u00E9 <ut>{\\b}</ut> London's New York office\\nwww.example.org.  ";
  std::u16string text;
  while (text.size() < 4000)
    text += sentence;
  for (std::uint8_t options : {0, 1, 6, 7})
    ExpectSameAsLiteral(text, TOsLWordList::TOptions::FromByte(options), &Specials());
}

}  // namespace
}  // namespace qv
