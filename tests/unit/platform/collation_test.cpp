#include "platform/collation.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

// Orders are compared across builds only on plain ASCII.
TEST(Collation, OrdersLikeAUserLocaleNotLikeAscii) {
  EXPECT_LT(CompareText(u"apple", u"Banana"), 0);  // ASCII would put B first
  EXPECT_LT(CompareText(u"Banana", u"cherry"), 0);
  EXPECT_GT(CompareText(u"cherry", u"apple"), 0);
  EXPECT_EQ(CompareText(u"same", u"same"), 0);
  EXPECT_NE(CompareText(u"teh", u"Teh"), 0);  // case-sensitive
  EXPECT_LT(CompareText(u"", u"a"), 0);
}

TEST(Collation, IgnoringCaseMakesCaseVariantsEqual) {
  EXPECT_EQ(CompareTextIgnoreCase(u"NASA", u"nasa"), 0);
  EXPECT_LT(CompareTextIgnoreCase(u"alpha", u"BETA"), 0);
  EXPECT_NE(CompareTextIgnoreCase(u"colour", u"color"), 0);
}

}  // namespace
}  // namespace qv::platform
