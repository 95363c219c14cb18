/*
 * Runs a table of short texts through the tokenizer twice, once by the constructor and once by
 * FromSegment on a tuned list, and expects the same words both times. Words and expectations are
 * both rendered to strings by test::Describe before they are compared, so a failure shows readable
 * text instead of positions and flag numbers. The tests after these cover the reuse of a list, a
 * huge text made of repeated pieces, and editing the array by hand. Apostrophe handling is fixed
 * when a list is created, so tests that reuse a list depend on the options given to its
 * constructor.
 */
#include "lang/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utf.h"
#include "lang/special_word_list.h"
#include "lang/symbol_table.h"
#include "tests/unit/lang/lang_test_support.h"

namespace qv {
namespace {

namespace f = word_flag;
using W = TOsLWord;
using test::ExpectedWord;

// Expected on the last word of a break. In "The end.  " that is the white space after the full
// stop; in "Hello, world." nothing follows, so the stop itself carries it.
constexpr std::uint16_t P = extra_flag::ParagraphEnd;
// With this option "rock'n'roll" is one word; without it the text splits at both apostrophes into
// five.
constexpr TOsLWordList::TOptions kApostrophes{TOsLWordList::opNonBreakableApostrophes};
// Turns an escape such as \n into white space whatever follows it, so "a\nb" gives a, white space,
// b.
constexpr TOsLWordList::TOptions kCleanAll{TOsLWordList::opCleanAllRTFEscapedChars};
// Cleans an escape only where the next letter shows that it is one: "a\nB" is cleaned, while in
// "a\nb" the backslash becomes punctuation and "nb" a word.
constexpr TOsLWordList::TOptions kCleanDetected{TOsLWordList::opCleanDetectedRTFEscapedChars};

// Built once on first use and shared by the tests. "New York" and "New" overlap on purpose: "New
// York City" must take the longer entry, while "New Yorker" must fall back to "New" because the
// longer one would end inside a word.
const TOsLSpecialWordList& Specials() {
  static const TOsLSpecialWordList list = [] {
    TOsLSpecialWordList l;
    l.Add(TOsLSpecialWord(u"New York", other_kind::City, 0, 0));
    l.Add(TOsLSpecialWord(u"New", other_kind::Product, 0, 0));
    l.Add(TOsLSpecialWord(u"Microsoft", other_kind::Organisation, 0, 0));
    // Ends inside what would otherwise be the tag <b>, for the row in which an entry wins over a
    // tag.
    l.Add(TOsLSpecialWord(u"Foo<b", 0, 0, 0));
    // Starts with a digit, so that a special word is also looked for where a number could begin.
    l.Add(TOsLSpecialWord(u"3M", 0, 0, 0));
    l.Sort();
    return l;
  }();
  return list;
}

struct TextCase {
  std::u16string text;
  TOsLWordList::TOptions options;
  // True hands Specials() to the tokenizer, false a null list.
  bool special;
  // In text order and complete: white space and punctuation count as words too. Fields left out of
  // an ExpectedWord take its defaults.
  std::vector<ExpectedWord> words;
};

const W::TWordClass kWord = W::wcWord, kWhite = W::wcWhiteSpace, kTag = W::wcTag,
                    kNumber = W::wcNumber, kSymbol = W::wcSymbol, kPunct = W::wcPunctuation,
                    kOther = W::wcOther;
// The flags of a word like "Hello". Capitals throughout, as in "EAU", give Capitalized and Upper
// instead, and "iPhone" gives Lower and Upper without Capitalized.
constexpr std::uint16_t kCapLower = f::Capitalized | f::Lower;
// For lower-case words whose letters all lie in a to f, such as "e" or "cd". A word like "x" or
// "and" has Lower alone.
constexpr std::uint16_t kLowerHex = f::Lower | f::Hexa | f::XDigit;

std::vector<TextCase> Cases() {
  return {
      {u"", {}, false, {}},
      {u" \t ", {}, false, {{u" \t ", kWhite, 0x0003}}},
      {u"Hello, world.",
       {},
       false,
       {{u"Hello", kWord, kCapLower},
        {u",", kPunct},
        {u" ", kWhite, 1},
        {u"world", kWord, f::Lower},
        {u".", kPunct, 0, P}}},
      {u"The end.  ",
       {},
       false,
       {{u"The", kWord, kCapLower},
        {u" ", kWhite, 1},
        {u"end", kWord, f::Lower},
        {u".", kPunct},
        {u"  ", kWhite, 1, P}}},
      {u"Mr. Smith, etc. and more",
       {},
       false,
       {{u"Mr", kWord, kCapLower},
        {u".", kPunct},
        {u" ", kWhite, 1, P},
        {u"Smith", kWord, kCapLower},
        {u",", kPunct},
        {u" ", kWhite, 1},
        {u"etc.", kWord, f::Abbreviation | f::Punctuation | f::Lower},  // 0x0224
        {u" ", kWhite, 1},
        {u"and", kWord, f::Lower},
        {u" ", kWhite, 1},
        {u"more", kWord, f::Lower}}},
      {u"etc.) and",
       {},
       false,
       {{u"etc.", kWord, 0x0224}, {u")", kPunct}, {u" ", kWhite, 1}, {u"and", kWord, f::Lower}}},
      {u"etc. (iPhone)",
       {},
       false,
       {{u"etc.", kWord, 0x0224},
        {u" ", kWhite, 1},
        {u"(", kPunct},
        {u"iPhone", kWord, f::Lower | f::Upper},
        {u")", kPunct}}},
      {u"etc. (Bla)",
       {},
       false,
       {{u"etc", kWord, f::Lower},
        {u".", kPunct},
        {u" ", kWhite, 1, P},
        {u"(", kPunct},
        {u"Bla", kWord, kCapLower},
        {u")", kPunct}}},
      {u"See Dr.",
       {},
       false,
       {{u"See", kWord, kCapLower},
        {u" ", kWhite, 1},
        {u"Dr", kWord, kCapLower},
        {u".", kPunct, 0, P}}},
      {u"e.g. this",
       {},
       false,
       {{u"e", kWord, kLowerHex},
        {u".g", kOther, other_kind::Extension},
        {u".", kPunct},
        {u" ", kWhite, 1, P},
        {u"this", kWord, f::Lower}}},
      {u"L'EAU d'Artagnan rock'n'roll",
       kApostrophes,
       false,
       {{u"L'EAU", kWord, 0x0423},
        {u" ", kWhite, 1},
        {u"d'Artagnan", kWord, f::Lower | f::Upper | f::Punctuation},
        {u" ", kWhite, 1},
        {u"rock'n'roll", kWord, f::Lower | f::Punctuation}}},
      {u"L'EAU d'Art",
       {},
       false,
       {{u"L", kWord, f::Capitalized},
        {u"'", kPunct},
        {u"EAU", kWord, f::Capitalized | f::Upper},
        {u" ", kWhite, 1},
        {u"d", kWord, kLowerHex},
        {u"'", kPunct},
        {u"Art", kWord, kCapLower}}},
      {u"<b class='x'>bold</b>",
       {},
       false,
       {{u"<b class='x'>", kTag}, {u"bold", kWord, f::Lower}, {u"</b>", kTag}}},
      {u"<a href = 'x'>", {}, false, {{u"<a href = 'x'>", kTag}}},
      {u"<br/> <br />", {}, false, {{u"<br/>", kTag}, {u" ", kWhite, 1}, {u"<br />", kTag}}},
      {u"<p class=x>",
       {},
       false,
       {{u"<", kSymbol, symbol_kind::Less},
        {u"p", kWord, f::Lower},
        {u" ", kWhite, 1},
        {u"class", kWord, f::Lower},
        {u"=", kSymbol, symbol_kind::Equal},
        {u"x", kWord, f::Lower},
        {u">", kSymbol, symbol_kind::Greater}}},
      {u"<a t='a&amp;b'>", {}, false, {{u"<a t='a&amp;b'>", kTag}}},
      {u"<ut>abc", {}, false, {{u"<ut>abc", kTag}}},
      {u"<ut>{\\b}</ut> end",
       {},
       false,
       {{u"<ut>{\\b}</ut>", kTag}, {u" ", kWhite, 1}, {u"end", kWord, f::Lower}}},
      {u"x<ut>y</ut>z",
       {},
       false,
       {{u"x", kWord, f::Lower}, {u"<ut>y</ut>", kTag}, {u"z", kWord, f::Lower}}},
      {u"(192.168.1.1)",
       {},
       false,
       {{u"(", kPunct}, {u"192.168.1.1", kOther, other_kind::IPv4}, {u")", kPunct}}},
      {u"2012-01-01",
       {},
       false,
       {{u"2012", kNumber, f::Digit},
        {u"-", kSymbol, symbol_kind::Minus},
        {u"01", kNumber, f::Digit},
        {u"-", kSymbol, symbol_kind::Minus},
        {u"01", kNumber, f::Digit}}},
      {u"x <= y != z ... a - b",
       {},
       false,
       {{u"x", kWord, f::Lower},
        {u" ", kWhite, 1},
        {u"<=", kSymbol, symbol_kind::LessOrEqual},
        {u" ", kWhite, 1},
        {u"y", kWord, f::Lower},
        {u" ", kWhite, 1},
        {u"!", kPunct},
        {u"=", kSymbol, symbol_kind::Equal},
        {u" ", kWhite, 1},
        {u"z", kWord, f::Lower},
        {u" ", kWhite, 1},
        {u"...", kSymbol, symbol_kind::Ellipsis},
        {u" ", kWhite, 1},
        {u"a", kWord, kLowerHex},
        {u" ", kWhite, 1},
        {u"-", kSymbol, symbol_kind::Minus},
        {u" ", kWhite, 1},
        {u"b", kWord, kLowerHex}}},
      {u"a word_ ",
       {},
       false,
       {{u"a", kWord, kLowerHex},
        {u" ", kWhite, 1},
        {u"word", kWord, f::Lower},
        {u"_", kPunct},
        {u" ", kWhite, 1}}},
      {u"word_", {}, false, {{u"word_", kWord, f::Lower | f::Punctuation}}},
      {u"co\u00B7op", {}, false, {{u"co\u00B7op", kWord, f::Lower}}},
      {u"ftp://host/?q",
       {},
       false,
       {{u"ftp", kWord, f::Lower},
        {u":", kPunct},
        {u"/", kSymbol, symbol_kind::Divide},
        {u"/", kSymbol, symbol_kind::Divide},
        {u"host", kWord, f::Lower},
        {u"/", kSymbol, symbol_kind::Divide},
        {u"?", kPunct},
        {u"q", kWord, f::Lower}}},
      {u"See http://example.org/a.",  // "." is a path character
       {},
       false,
       {{u"See", kWord, kCapLower},
        {u" ", kWhite, 1},
        {u"http://example.org/a.", kOther, other_kind::URI}}},
      {u"a\\nb",
       kCleanAll,
       false,
       {{u"a", kWord, kLowerHex},
        {u"\\n", kWhite, white_space_flag::Other},
        {u"b", kWord, kLowerHex}}},
      {u"a\\nb",
       kCleanDetected,
       false,
       {{u"a", kWord, kLowerHex}, {u"\\", kPunct}, {u"nb", kWord, f::Lower}}},
      {u"a\\nB",
       kCleanDetected,
       false,
       {{u"a", kWord, kLowerHex},
        {u"\\n", kWhite, white_space_flag::Other},
        {u"B", kWord, f::Capitalized | f::Hexa | f::XDigit}}},
      {u"I love New York City.",
       {},
       true,
       {{u"I", kWord, f::Capitalized},
        {u" ", kWhite, 1},
        {u"love", kWord, f::Lower},
        {u" ", kWhite, 1},
        {u"New York", kOther, other_kind::City},
        {u" ", kWhite, 1},
        {u"City", kWord, kCapLower},
        {u".", kPunct, 0, P}}},
      {u"(Microsoft) rocks",
       {},
       true,
       {{u"(", kPunct},
        {u"Microsoft", kOther, other_kind::Organisation},
        {u")", kPunct},
        {u" ", kWhite, 1},
        {u"rocks", kWord, f::Lower}}},
      {u"New Yorker",
       {},
       true,
       {{u"New", kOther, other_kind::Product}, {u" ", kWhite, 1}, {u"Yorker", kWord, kCapLower}}},
      {u"New York://x",
       {},
       true,
       {{u"New", kOther, other_kind::Product},
        {u" ", kWhite, 1},
        {u"York://x", kOther, other_kind::URI}}},
      // Digits before the first letter belong to the text matched.
      {u"12New York",
       {},
       true,
       {{u"12New", kWord, f::Digit | f::Upper | f::Lower},
        {u" ", kWhite, 1},
        {u"York", kWord, kCapLower}}},
      {u"3M rocks", {}, true, {{u"3M", kOther, 0}, {u" ", kWhite, 1}, {u"rocks", kWord, f::Lower}}},
      // An entry that reaches into a tag after its run: the scan goes on after the entry.
      {u"Foo<b>x",
       {},
       true,
       {{u"Foo<b", kOther, 0}, {u">", kSymbol, symbol_kind::Greater}, {u"x", kWord, f::Lower}}},
  };
}

// The words hold only a position and a length, so the text that was tokenized must be passed along
// to turn them back into strings.
void ExpectTokens(const TOsLWordList& list, const TextCase& c) {
  // EXPECT rather than ASSERT lets the loop go on, so one run reports every failing row.
  EXPECT_EQ(test::Describe(list.Words(), c.text), test::Describe(c.words)) << Utf16ToUtf8(c.text);
}

TEST(TOsLWordList, TokenizesTheTextsOfTheTable) {
  // The range-for keeps the temporary vector alive for the whole loop, so c stays valid in the
  // body.
  for (const TextCase& c : Cases()) {
    TOsLWordList list(c.text, c.options, c.special ? &Specials() : nullptr);
    ExpectTokens(list, c);
  }
}

// The route by which the tokenizer reads its ranges must not show in the result, so the same table
// serves as the expectation.
TEST(TOsLWordList, GivesTheSameWordsWhenEveryRangeIsReadThroughTheIndex) {
  for (const TextCase& c : Cases()) {
    // The options are given twice: here because apostrophes follow the creation options, and to
    // FromSegment because cleaning follows the options of the call.
    test::TunedWordList list(0, c.options);
    list.FromSegment(c.text, c.options, c.special ? &Specials() : nullptr);
    ExpectTokens(list, c);
  }
}

TEST(TOsLWordList, FromSegmentReplacesTheArrayAndApostrophesFollowTheCreationOptions) {
  TOsLWordList list(u"rock'n'roll", {}, nullptr);
  // The five are rock, an apostrophe, n, an apostrophe and roll.
  EXPECT_EQ(list.Words().size(), 5u);
  list.FromSegment(u"rock'n'roll", kApostrophes, nullptr);  // cleaning only: still split
  EXPECT_EQ(list.Words().size(), 5u);
  // An empty text must clear the array, or the words of the previous text would stay behind.
  list.FromSegment(u"", {}, nullptr);
  EXPECT_TRUE(list.Words().empty());
}

// A text of tens of thousands of words takes the path that reserves the array up front:
// every repetition of a piece of text must come out as the piece does on its own.
TEST(TOsLWordList, AHugeTextGivesTheWordsOfItsPieces) {
  // 59 characters with an apostrophe, a dotted version, a URI that ends in a full stop and an RTF
  // escape. The space at the end keeps the last word of one piece from joining the first word of
  // the next.
  const std::u16string piece = u"The cat's mat, (see v1.2.3) at http://x.org/a. \\'e9 -- ok! ";
  // The words of each piece, in text order.
  const auto wordsByPiece = [&piece](const TOsLWordList& list, std::u16string_view text) {
    // One more slot than there are whole pieces: 118 characters give 118 / 59 + 1 = 3, the last of
    // them empty.
    std::vector<std::vector<std::string>> pieces(text.size() / piece.size() + 1);
    for (const TOsLWord& w : list.Words()) {
      const auto pos = static_cast<std::size_t>(w.FPos);
      // A word is filed under the piece in which it starts. Its description leaves out the
      // position, so the lists of different pieces can be compared directly.
      pieces[pos / piece.size()].push_back(test::Describe(
          text.substr(pos, static_cast<std::size_t>(w.FLen)), w.FClass, w.FFlags, w.FExtraFlags));
    }
    return pieces;
  };
  const TOsLWordList::TOptions options{TOsLWordList::opCleanAllRTFEscapedChars,
                                       TOsLWordList::opNonBreakableApostrophes};
  // Two pieces, so that the first is followed by more text, just like the pieces inside the huge
  // text. Only slot 0 is used as the expectation.
  const std::u16string two = piece + piece;
  const TOsLWordList small(two, options, &Specials());
  const std::vector<std::string> expected = wordsByPiece(small, two)[0];
  // Guards against a hollow pass: if the tokenizer gave almost nothing, the pieces would still
  // agree with each other.
  ASSERT_GT(expected.size(), 10u);

  std::u16string huge;
  // Stops at 2222 pieces, or 131098 characters, the first multiple of 59 that reaches 131072.
  while (huge.size() < (1u << 17))
    huge += piece;
  // Created with a one-letter text so that the huge one arrives through FromSegment; the options
  // must already be right here for the apostrophes.
  TOsLWordList list(u"a", options, &Specials());
  list.FromSegment(huge, options, &Specials());
  // Gives 2223 slots for 2222 pieces. The loop's k + 2 bound leaves out the empty slot and the
  // last real piece, so 2221 pieces are compared.
  const auto pieces = wordsByPiece(list, huge);
  // The last piece ends the text, which its final punctuation may change.
  for (std::size_t k = 0; k + 2 < pieces.size(); ++k)
    ASSERT_EQ(pieces[k], expected) << k;
}

TEST(TOsLWordList, AddWordAndDeleteWordEditTheArray) {
  const std::u16string text = u"ab (cd)";
  TOsLWordList list(std::u16string_view(), {}, nullptr);
  // Positions 3 to 6 are "(cd)". The one call yields three words, since the brackets are split
  // off, and it returns the index of the first.
  EXPECT_EQ(list.AddWord(text, TOsLWord{3, 4, W::wcWord, 0, 0}, -1), 0);
  // Inserting at 0 puts "ab" before the words already there. The space at position 2 was never
  // added, so no word stands for it.
  EXPECT_EQ(list.AddWord(text, TOsLWord{0, 2, W::wcWord, 0, 0}, 0), 0);
  EXPECT_EQ(test::Describe(list.Words(), text),
            test::Describe(std::vector<ExpectedWord>{{u"ab", kWord, kLowerHex},
                                                     {u"(", kWord, f::Punctuation},
                                                     {u"cd", kWord, kLowerHex},
                                                     {u")", kWord, f::Punctuation}}));
  // Indexes outside the array, 7 and -1, are ignored. Only the third call removes a word, the
  // opening bracket, which leaves three of four.
  list.DeleteWord(7);
  list.DeleteWord(-1);
  list.DeleteWord(1);
  EXPECT_EQ(list.Words().size(), 3u);
  // The result is the position just past the closing bracket, not the length of the tag, which
  // would be 3.
  EXPECT_EQ(TOsLWordList::ParseTag(u"x<i>", 1), 4u);
}

}  // namespace
}  // namespace qv
