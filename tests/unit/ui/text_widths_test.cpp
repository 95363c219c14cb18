// The rules that make widths follow the font, without a window.
#include <gtest/gtest.h>

#include "ui/text_widths.h"
#include "ui/word_list_view_model.h"

namespace qv {
namespace {

TEST(TextWidths, DesignedWidthsGrowWithTheFontAndNeverShrinkBelowTheDpi) {
  struct Case {
    std::int32_t design, sample, designSample, dpi, expected;
  };
  const Case cases[] = {
      {100, 260, 260, 96, 100},   // the design font itself
      {100, 390, 260, 96, 150},   // letters half as wide again
      {100, 391, 260, 96, 151},   // rounded up: the text must still fit
      {100, 200, 260, 96, 100},   // a narrower font keeps the designed width
      {100, 380, 260, 144, 150},  // at 144 DPI never below the scaled width
      {100, 400, 260, 144, 154},  // the font's letters gained more than the DPI
      {140, 0, 260, 120, 175},    // nothing measured: the DPI alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontScaledWidth(c.design, c.sample, c.designSample, c.dpi), c.expected)
        << c.design << " " << c.sample << " " << c.dpi;
  }
}

TEST(TextWidths, TheWidestNumberRepeatsTheWidestDigit) {
  EXPECT_EQ(DecimalDigits(0), 1);
  EXPECT_EQ(DecimalDigits(9), 1);
  EXPECT_EQ(DecimalDigits(10), 2);
  EXPECT_EQ(DecimalDigits(96665), 5);
  EXPECT_EQ(DecimalDigits(-3), 1);
  EXPECT_EQ(WidestDigit({6, 6, 6, 6, 7, 6, 6, 6, 6, 6}), u'4');
  EXPECT_EQ(WidestDigit({6, 6, 6, 6, 6, 6, 6, 6, 6, 6}), u'0');  // tabular digits
  EXPECT_EQ(WidestNumber(3, u'4'), u"444");
  EXPECT_EQ(FocusedCountSample(108, u'0'), u"000 of 000");
  EXPECT_EQ(FocusedCountSample(7, u'8'), u"8 of 8");
}

// "Instances" holds the widest of its designed width grown with the font, its caption and
// the focused row's count; "Word" grows with the font alone.
TEST(TextWidths, ColumnsHoldTheirCaptionAndTheFocusedCount) {
  TColumnMeasures measures;
  measures.SampleWidth = 260;
  measures.DesignSampleWidth = 260;
  measures.Dpi = 96;
  measures.HeaderCaption = 60;
  measures.FocusedCount = 50;
  EXPECT_EQ(FontColumnWidths(measures).Word, 100);
  EXPECT_EQ(FontColumnWidths(measures).Instances, 68);
  measures.HeaderCaption = 81;
  EXPECT_EQ(FontColumnWidths(measures).Instances, 81);
  measures.FocusedCount = 95;
  EXPECT_EQ(FontColumnWidths(measures).Instances, 95);
  measures.SampleWidth = 520;  // twice as wide a font
  EXPECT_EQ(FontColumnWidths(measures).Word, 200);
  EXPECT_EQ(FontColumnWidths(measures).Instances, 136);
  EXPECT_EQ(FontColumnWidths(measures).Sample, 0);
  // A narrow list: "Word" gives way down to two fifths of it, never below its design.
  measures.ClientWidth = 400;
  EXPECT_EQ(FontColumnWidths(measures).Word, 160);
  measures.ClientWidth = 200;
  EXPECT_EQ(FontColumnWidths(measures).Word, 100);
  measures.ClientWidth = 600;
  EXPECT_EQ(FontColumnWidths(measures).Word, 200);
  EXPECT_EQ(FontColumnWidths(measures).Instances, 136);
}

}  // namespace
}  // namespace qv
