#include "common/utf.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u16string expected;
};

TEST(Utf8ToUtf16, DecodesWellFormedAndReplacesEachBadSequence) {
  const DecodeCase cases[] = {
      {"ascii", "colour", u"colour"},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"three bytes", "\xE2\x80\x99", u"\u2019"},
      {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"lone continuation",
       "a\x80"
       "b",
       u"a\uFFFDb"},
      {"truncated", "a\xE2\x80", u"a\uFFFD"},
      {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead", "\xFF", u"\uFFFD"},
      {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected) << c.name;
}

TEST(Utf16ToUtf8, EncodesPairsAndReplacesUnpairedSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"caf\u00E9"), "caf\xC3\xA9");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
  EXPECT_EQ(Utf16ToUtf8(lone),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(u"r\u00E9sum\u00E9 \u2019")), u"r\u00E9sum\u00E9 \u2019");
}

}  // namespace
}  // namespace qv
