// The review's stored layout: its text in the settings store, what is refused, and the
// rules that decide whether it still fits.
#include <gtest/gtest.h>

#include "platform/user_settings.h"
#include "tests/support/scoped_settings_store.h"
#include "ui/review_layout.h"

namespace qv::test {
namespace {

TReviewLayout SomeLayout() {
  TReviewLayout layout;
  layout.Window = {-40, 12, 900, 700};
  layout.Maximized = true;
  layout.Dpi = 144;
  layout.SegmentPanelHeight = 180;
  layout.WordColumnWidth = 140;
  layout.InstancesColumnWidth = 90;
  layout.ExcludedListWidth = 210;
  return layout;
}

TEST(ReviewLayout, KeptInTheUsersSettingsAndReadBack) {
  TScopedSettingsStore store;
  EXPECT_FALSE(ReadReviewLayout().has_value());
  WriteReviewLayout(SomeLayout());
  EXPECT_EQ(platform::ReadUserSetting(kReviewLayoutSettingsKey, kReviewLayoutValue),
            std::u16string(u"1 -40 12 900 700 1 144 180 140 90 210"));
  EXPECT_EQ(ReadReviewLayout(), SomeLayout());
}

TEST(ReviewLayout, ATextThatCannotBeTrustedIsNoLayout) {
  const char16_t* const refused[] = {
      u"",
      u"2 -40 12 900 700 1 144 180 140 90 210",    // another version
      u"1 -40 12 900 700 1 144 180 140 90",        // a field short
      u"1 -40 12 900 700 1 144 180 140 90 210 5",  // one too many
      u"1 -40 12 0 700 1 144 180 140 90 210",      // no width
      u"1 -40 12 900 700 2 144 180 140 90 210",    // maximised is 0 or 1
      u"1 -40 12 900 700 1 0 180 140 90 210",      // no resolution
      u"1 -40 12 900 700 1 144 -5 140 90 210",     // a negative height
      u"1 -40 12 900 700 1 144 180 140 90 2x0",    // not a number
      u"1 -40 12 900 700 1 144 180 140 90 99999999999999",
      u"1 -40 12 900 700 1 144 180 140 90 200000",  // larger than any screen
  };
  for (const char16_t* text : refused)
    EXPECT_FALSE(ParseReviewLayout(text).has_value())
        << testing::PrintToString(std::u16string(text));
  EXPECT_EQ(ParseReviewLayout(u"  1 -40 12 900 700 1 144 180 140 90 210 "), SomeLayout());

  TScopedSettingsStore store;
  platform::WriteUserSetting(kReviewLayoutSettingsKey, kReviewLayoutValue, u"garbage");
  EXPECT_FALSE(ReadReviewLayout().has_value());
}

TEST(ReviewLayout, AWindowFitsOnlyWhollyInsideTheWorkArea) {
  const TLayoutRect work{0, 0, 1280, 984};
  EXPECT_TRUE(WindowFitsWorkArea({0, 0, 1280, 984}, work, 540, 360));
  EXPECT_TRUE(WindowFitsWorkArea({100, 50, 800, 600}, work, 540, 360));
  EXPECT_FALSE(WindowFitsWorkArea({-1, 50, 800, 600}, work, 540, 360));    // off the left
  EXPECT_FALSE(WindowFitsWorkArea({600, 50, 800, 600}, work, 540, 360));   // off the right
  EXPECT_FALSE(WindowFitsWorkArea({100, 500, 800, 600}, work, 540, 360));  // below
  EXPECT_FALSE(WindowFitsWorkArea({100, 50, 500, 600}, work, 540, 360));   // too narrow
  EXPECT_FALSE(WindowFitsWorkArea({100, 50, 800, 300}, work, 540, 360));   // too low
  // A second monitor to the left has negative coordinates.
  EXPECT_TRUE(WindowFitsWorkArea({-1800, 20, 900, 700}, {-1920, 0, 1920, 1040}, 540, 360));

  // Sizes follow another resolution and stay exact at the same one.
  EXPECT_EQ(LayoutSizeAt(241, 144, 144), 241);
  EXPECT_EQ(LayoutSizeAt(241, 144, 96), 161);
  EXPECT_EQ(LayoutSizeAt(160, 96, 144), 240);

  EXPECT_EQ(ClampLayoutSize(150, 120, 400), 150);
  EXPECT_EQ(ClampLayoutSize(90, 120, 400), 120);
  EXPECT_EQ(ClampLayoutSize(900, 120, 400), 400);
  EXPECT_EQ(ClampLayoutSize(900, 120, 100), 120);  // no room: the minimum
}

}  // namespace
}  // namespace qv::test
