/*
 * Checks the grouping of whole numbers under two pinned locales, and that a pin stops affecting
 * the formatter once its scope ends. The expected texts are fixed only while a locale is pinned;
 * outside a pin the tests rely on the digits alone.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/utf.h"
#include "tests/support/pinned_number_locale.h"

namespace qv::platform {
namespace {

TEST(FormatWholeNumber, GroupsThousandsAsTheLocaleDoes) {
  struct Case {
    const char16_t* locale;
    std::int64_t value;
    const char16_t* text;
  };
  const Case cases[] = {
      {u"en-GB", 0, u"0"},
      {u"en-GB", 999, u"999"},
      {u"en-GB", 1000, u"1,000"},
      {u"en-GB", 1200000, u"1,200,000"},
      {u"en-GB", 2147483647, u"2,147,483,647"},
      {u"en-GB", -1234567, u"-1,234,567"},
      {u"de-DE", 1200000, u"1.200.000"},
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so each case is formatted under its own locale.
    test::TPinnedNumberLocale pinned(c.locale);
    EXPECT_EQ(Utf16ToUtf8(FormatWholeNumber(c.value)), Utf16ToUtf8(c.text))
        << Utf16ToUtf8(c.locale) << " " << c.value;
  }
}

TEST(FormatWholeNumber, RestoresTheDefaultLocale) {
  // Taken under the machine's own locale and kept whole, for the comparison after the pin is gone.
  const std::u16string before = FormatWholeNumber(1234);
  // Whatever the machine's locale, the digits are all there and no decimals follow.
  std::u16string digits;
  for (char16_t c : before) {
    if (c >= u'0' && c <= u'9')
      digits += c;
  }
  EXPECT_EQ(digits, u"1234");
  {
    test::TPinnedNumberLocale pinned(u"de-DE");
    EXPECT_EQ(FormatWholeNumber(1234), u"1.234");
  }
  EXPECT_EQ(FormatWholeNumber(1234), before);
}

}  // namespace
}  // namespace qv::platform
