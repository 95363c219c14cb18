/*
 * Checks how %NAME% references are replaced within a text and how a single value is looked up,
 * with scoped objects setting or unsetting the variables.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

namespace qv::platform {
namespace {

using test::ScopedEnvironmentVariable;

TEST(Environment, ExpandsSetNamesWithoutRegardToCase) {
  const ScopedEnvironmentVariable user("QV_TEST_USER", "tester");
  EXPECT_EQ(ExpandEnvironmentText(u"a.%qv_test_user%.xml"), u"a.tester.xml");
  // Adjacent references are each expanded, with nothing left between them.
  EXPECT_EQ(ExpandEnvironmentText(u"%QV_TEST_USER%%QV_TEST_USER%"), u"testertester");
}

TEST(Environment, LeavesUnsetNamesAsTheyStand) {
  const ScopedEnvironmentVariable unset("QV_TEST_UNSET", std::nullopt);
  const ScopedEnvironmentVariable set("QV_TEST_SET", "x");
  EXPECT_EQ(ExpandEnvironmentText(u"%QV_TEST_UNSET%"), u"%QV_TEST_UNSET%");
  EXPECT_EQ(ExpandEnvironmentText(u"50% off"), u"50% off");
  // The percent sign that closes the unset name is not reused to open the next one, so QV_TEST_SET
  // stays unexpanded here. With a percent sign of its own, as in the next check, it becomes x.
  EXPECT_EQ(ExpandEnvironmentText(u"%QV_TEST_UNSET%QV_TEST_SET%"), u"%QV_TEST_UNSET%QV_TEST_SET%");
  EXPECT_EQ(ExpandEnvironmentText(u"%QV_TEST_UNSET%%QV_TEST_SET%"), u"%QV_TEST_UNSET%x");
}

TEST(Environment, AValueIsFoundWithoutRegardToCaseAndIsAbsentWhenUnset) {
  const ScopedEnvironmentVariable user("QV_TEST_USER", "tester");
  const ScopedEnvironmentVariable unset("QV_TEST_UNSET", std::nullopt);
  EXPECT_EQ(GetEnvironmentValue(u"Qv_Test_User"), u"tester");
  EXPECT_FALSE(GetEnvironmentValue(u"QV_TEST_UNSET").has_value());
}

}  // namespace
}  // namespace qv::platform
