/*
 * Builds segments from an info record that has an ANSI and a UTF-16 field for each text. The
 * UTF-16 field wins, a null one falls back to its ANSI partner, and two nulls give empty text.
 */
#include "model/segment_data.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SegmentData, TakesTheUtf16TextsOverTheAnsiOnes) {
  // The source has both fields and the target only the ANSI one, so one record covers choice and
  // fallback.
  const TQASegmentInfo info{"ansi source", "ansi target", u"wide source", nullptr, 42};
  const TSegmentData data(info);
  EXPECT_EQ(data.Id(), 42u);
  EXPECT_EQ(data.Source(), u"wide source");
  EXPECT_EQ(data.Target(), u"ansi target");
}

TEST(SegmentData, NullTextsGiveEmptyTextAndKeepTheId) {
  const TQASegmentInfo info{nullptr, nullptr, nullptr, nullptr, 7};
  const TSegmentData data(info);
  EXPECT_EQ(data.Id(), 7u);
  EXPECT_TRUE(data.Source().empty());
  EXPECT_TRUE(data.Target().empty());
  EXPECT_EQ(info.SourceAsAnsiString(), "");
}

TEST(SegmentData, AnsiAccessorsConvertFromTheWideFieldsWhenNeeded) {
  const TQASegmentInfo info{nullptr, "target", u"source", nullptr, 1};
  EXPECT_EQ(info.SourceAsAnsiString(), "source");
  EXPECT_EQ(info.TargetAsAnsiString(), "target");
  EXPECT_EQ(info.TargetAsString(), u"target");
}

}  // namespace
}  // namespace qv
