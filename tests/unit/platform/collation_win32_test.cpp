/*
 * Compares texts through the Windows locale functions and expects a TextError when the system
 * rejects the flags or the locale.
 */
#include <gtest/gtest.h>

#include "common/text_error.h"
#include "platform/win32/collation_in_locale.h"

namespace qv::platform {
namespace {

TEST(CollationInLocale, AComparisonTheSystemCannotMakeRaisesInsteadOfAnsweringEqual) {
  EXPECT_LT(CompareInLocale(LOCALE_USER_DEFAULT, 0, u"same", u"some"), 0);
  EXPECT_EQ(CompareInLocale(LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"Same", u"same"), 0);
  const struct {
    const char* what;
    LCID locale;
    DWORD flags;
  } failing[] = {
      {"flags the system does not know", LOCALE_USER_DEFAULT, 0x80000000u},
      {"a locale that does not exist", 0x7FFF0000u, 0},
  };
  // The texts are equal on purpose: a failure passed on as 0 would look like a correct answer.
  for (const auto& c : failing) {
    EXPECT_THROW(CompareInLocale(c.locale, c.flags, u"same", u"same"), TextError) << c.what;
  }
}

}  // namespace
}  // namespace qv::platform
