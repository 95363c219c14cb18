#include "platform/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qv::platform {
namespace {

void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  SetEnvironmentVariableA(name, value);
#else
  if (value == nullptr) {
    unsetenv(name);
  } else {
    setenv(name, value, 1);
  }
#endif
}

TEST(Environment, ExpandsSetNamesWithoutRegardToCase) {
  SetVariable("QV_TEST_USER", "tester");
  EXPECT_EQ(ExpandEnvironmentText(u"a.%qv_test_user%.xml"), u"a.tester.xml");
  EXPECT_EQ(ExpandEnvironmentText(u"%QV_TEST_USER%%QV_TEST_USER%"), u"testertester");
  EXPECT_EQ(GetEnvironmentValue(u"Qv_Test_User"), u"tester");
  SetVariable("QV_TEST_USER", nullptr);
}

TEST(Environment, LeavesUnsetNamesAsTheyStand) {
  SetVariable("QV_TEST_UNSET", nullptr);
  SetVariable("QV_TEST_SET", "x");
  EXPECT_EQ(ExpandEnvironmentText(u"%QV_TEST_UNSET%"), u"%QV_TEST_UNSET%");
  EXPECT_EQ(ExpandEnvironmentText(u"50% off"), u"50% off");
  EXPECT_EQ(ExpandEnvironmentText(u"%QV_TEST_UNSET%QV_TEST_SET%"), u"%QV_TEST_UNSET%QV_TEST_SET%");
  EXPECT_EQ(ExpandEnvironmentText(u"%QV_TEST_UNSET%%QV_TEST_SET%"), u"%QV_TEST_UNSET%x");
  EXPECT_FALSE(GetEnvironmentValue(u"QV_TEST_UNSET").has_value());
  SetVariable("QV_TEST_SET", nullptr);
}

}  // namespace
}  // namespace qv::platform
