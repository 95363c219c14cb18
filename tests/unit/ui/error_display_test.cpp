/*
 * Checks how an exception turns into text for the user and how that text reaches the message box.
 * Exceptions are passed as exception pointers, so no try block is needed here, and the platform's
 * message sink is swapped for one that records its arguments instead of showing a box.
 */
#include "ui/error_display.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/text_error.h"
#include "platform/message_box.h"

namespace qv {
namespace {

TEST(ErrorText, TakesEachKindOfErrorsOwnText) {
  EXPECT_EQ(ErrorText(std::make_exception_ptr(TextError(u"Datei \u00FCberf\u00FCllt"))),
            u"Datei \u00FCberf\u00FCllt");
  EXPECT_EQ(ErrorText(std::make_exception_ptr(std::runtime_error("disk full"))), u"disk full");
  EXPECT_EQ(ErrorText(std::make_exception_ptr(42)), u"Unexpected error.");
}

TEST(ShowUnhandledError, ShowsTheTextUnderTheApplicationTitle) {
  struct Shown {
    std::u16string text, title;
    platform::MessageIcon icon;
  };
  std::vector<Shown> shown;
  const platform::MessageSink previous = platform::SetMessageSink(
      [&](std::u16string_view text, std::u16string_view title, platform::MessageIcon icon) {
        shown.push_back({std::u16string(text), std::u16string(title), icon});
      });
  ShowUnhandledError(std::make_exception_ptr(std::runtime_error("boom")));
  // Restored before the assertions: ASSERT_EQ leaves the test at once on failure, and the sink
  // refers to the local vector.
  platform::SetMessageSink(previous);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"boom");
  EXPECT_EQ(shown[0].title, u"Ostrane Quarvel Spell Checker");
  EXPECT_EQ(shown[0].icon, platform::MessageIcon::Error);
}

}  // namespace
}  // namespace qv
