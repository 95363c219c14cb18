/*
 * Checks three helpers that work on raw UTF-16 text: one finds the end of a tag, one blanks and
 * detects backslash escapes, and one measures an enclosing pair of brackets or quotes. Each test
 * walks a table of texts with expected results, and the helpers are called independently of each
 * other. Positions are offsets into the whole text, and a failed search is told by the returned
 * number and not by an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/utf.h"
#include "lang/pair_table.h"
#include "lang/rtf_escapes.h"
#include "lang/tag_parser.h"

namespace qv::lang {
namespace {

TEST(ParseTag, AcceptsClosingOpeningAndEmptyTagsWithQuotedAttributes) {
  struct Case {
    std::u16string text;
    // One past the closing ">". Failure is reported by returning the start position, which is 0
    // for the whole table.
    std::size_t end;  // 0: no tag
  };
  const Case cases[] = {
      {u"<b>", 3},
      {u"</b >x", 5},
      {u"<b class='x'>bold", 13},
      {u"<a href = 'x'>", 14},
      {u"<br/>", 5},
      {u"<br />", 6},
      {u"<x:y-z.1_ a=\"1\" b='2'>", 22},
      {u"<\u00E9t\u00E9>", 5},  // names of any script
      {u"<p class=x>", 0},      // the value is not quoted
      {u"<a t='a&b'>", 0},      // "&" that begins no reference
      {u"<a t='a&amp;b'>", 15},
      {u"<a t='&#38;&#x26;'>", 19},
      {u"<a t='&#x;'>", 0},
      {u"<a t='<'>", 0},
      {u"<a t='x>", 0},  // unterminated value
      {u"<!-- x -->", 0},
      {u"<?xml?>", 0},
      {u"<1a>", 0},
      {u"< b>", 0},
      {u"</>", 0},
      {u"<b", 0},
      {u"<", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseTag(c.text, 0), c.end) << Utf16ToUtf8(c.text);
  // A start other than 0 tells the two readings apart: the result is an offset in the text (5, not
  // the tag's length 3), and failure gives back the start (2, not 0).
  EXPECT_EQ(ParseTag(u"ab<i>", 2), 5u);
  EXPECT_EQ(ParseTag(u"ab<i", 2), 2u);
}

// Blanking puts two blanks for a pair, so the length stays and word positions found in the blanked
// text fit the original. In "a\nb" the pair might begin a name, so it is blanked but not sure; the
// capital in "a\nB" settles it.
TEST(RtfEscapes, BlanksPairsNotAfterABackslashAndDetectsSureOnes) {
  struct Case {
    std::u16string text, blanked;
    bool sure;
  };
  const Case cases[] = {
      {u"a\\nb", u"a  b", false},
      {u"\\n\\n", u"    ", true},   // a pair followed by a backslash is
                                    // surely an escape
      {u"\\\\n", u"\\\\n", false},  // the second backslash stands after one
      {u"a\\nB", u"a  B", true},
      {u"\\t\\r", u"    ", true},
      {u"x\\", u"x\\", false},
      {u"\\q", u"\\q", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlankRTFEscapes(c.text), c.blanked) << Utf16ToUtf8(c.text);
    EXPECT_EQ(HasSureRTFEscape(c.text), c.sure) << Utf16ToUtf8(c.text);
  }
}

TEST(MatchPair, FindsTheFirstEnclosingPairOfTheTable) {
  struct Case {
    std::u16string word;
    // Length of the opener, which is also that of the closer; 0 means no pair. "(*ab*)" gives 2,
    // leaving "ab" between offsets 2 and 4.
    std::size_t k;
  };
  const Case
      cases[] =
          {
              {u"(abc)", 1},
              {u"(*ab*)", 2},
              {u"/*ab*/", 2},
              {u"[ab]", 0},  // four characters: never
              {u"(a)", 0},
              {u"[abc]", 1},
              {u"{abc}", 1},
              {u"<abc>", 1},
              {u"\"abc\"", 1},
              {u"'abc'", 1},
              {u"\u00ABabc\u00BB", 1},
              {u"(abc]", 0},
              {u"(*abc)", 1},  // "(*" without "*)" falls through to "("
              {u"/*abc/", 0},  // "/" is no opener of its own
          };
  for (const Case& c : cases)
    EXPECT_EQ(MatchPair(c.word, 0, c.word.size()), c.k) << Utf16ToUtf8(c.word);
}

}  // namespace
}  // namespace qv::lang
