#include "common/unicode.h"

#include <gtest/gtest.h>

namespace qv::unicode {
namespace {

using G = GeneralCategory;

struct CategoryCase {
  char16_t c;
  G expected;
};

TEST(UnicodeCategory, MatchesUnicodeDataAcrossTheBmp) {
  const CategoryCase cases[] = {
      {u'A', G::Lu},
      {u'z', G::Ll},
      {u'5', G::Nd},
      {u' ', G::Zs},
      {u'_', G::Pc},
      {u'-', G::Pd},
      {u'(', G::Ps},
      {u'$', G::Sc},
      {u'+', G::Sm},
      {u'^', G::Sk},
      {0x00A9, G::So},
      {0x0009, G::Cc},
      {0x00C9, G::Lu},
      {0x01C5, G::Lt},
      {0x02B0, G::Lm},
      {0x0301, G::Mn},
      {0x0660, G::Nd},
      {0x2028, G::Zl},
      {0x2029, G::Zp},
      {0x3000, G::Zs},
      {0x200B, G::Cf},
      {0x0378, G::Cn},
      {0x00B7, G::Po},
      {0x2019, G::Pf},
      // Ranges given as First/Last pairs in the data file.
      {0x4E00, G::Lo},
      {0x9FA5, G::Lo},
      {0xAC00, G::Lo},
      {0xD7A3, G::Lo},
      {0xD800, G::Cs},
      {0xDBFF, G::Cs},
      {0xDC00, G::Cs},
      {0xDFFF, G::Cs},
      {0xE000, G::Co},
      {0xF8FF, G::Co},
      {0xFFFF, G::Cn},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Category(c.c), c.expected) << std::hex << static_cast<int>(c.c);
  }
}

TEST(UnicodeCategory, AppliesThePlatformsFiveLatin1Deviations) {
  EXPECT_EQ(Category(0x00A7), G::So);  // section sign, Po in Unicode
  EXPECT_EQ(Category(0x00B6), G::So);  // pilcrow, Po in Unicode
  EXPECT_EQ(Category(0x00AA), G::Ll);  // feminine ordinal, Lo in Unicode
  EXPECT_EQ(Category(0x00BA), G::Ll);  // masculine ordinal, Lo in Unicode
  EXPECT_EQ(Category(0x00AD), G::Pd);  // soft hyphen, Cf in Unicode
}

TEST(UnicodeCase, UsesSimpleOneToOneMappings) {
  EXPECT_EQ(ToLower(u'A'), u'a');
  EXPECT_EQ(ToUpper(u'a'), u'A');
  EXPECT_EQ(ToUpper(char16_t{0x00DF}), char16_t{0x00DF});  // sharp s has no simple upper case
  EXPECT_EQ(ToLower(char16_t{0x0130}), u'i');              // dotted capital I
  EXPECT_EQ(ToUpper(char16_t{0x00FF}), char16_t{0x0178});  // y with diaeresis
  EXPECT_EQ(ToLower(char16_t{0x01C5}), char16_t{0x01C6});  // title-case digraph
  EXPECT_EQ(ToUpper(char16_t{0x01C5}), char16_t{0x01C4});
  EXPECT_EQ(ToLower(char16_t{0x0416}), char16_t{0x0436});  // Cyrillic
  EXPECT_EQ(ToLower(char16_t{0xD801}), char16_t{0xD801});  // surrogates are left alone
  EXPECT_EQ(ToLower(u"ÉCOLE Über"), u"école über");
  EXPECT_EQ(ToUpper(u"straße"), u"STRAßE");
}

}  // namespace
}  // namespace qv::unicode
