#include "tools/common/segment_file.h"

#include <gtest/gtest.h>

namespace qv::tools {
namespace {

TEST(SegmentFile, SplitsLinesIntoIdSourceAndTarget) {
  const auto segments = ParseSegmentFile(
      "\xEF\xBB\xBF"
      "s1\tThe colour\tThe colour\r\n"
      "s2\tonly source\n"
      "s3\n"
      "\n"
      "s5\ta\tb\tignored\tfields\n"
      "s6\tx\ty");
  ASSERT_EQ(segments.size(), 6u);
  EXPECT_EQ(segments[0].id, "s1");
  EXPECT_EQ(segments[0].target, u"The colour");  // the CR is not part of it
  EXPECT_EQ(segments[1].source, u"only source");
  EXPECT_EQ(segments[1].target, u"");
  EXPECT_EQ(segments[2].id, "s3");
  EXPECT_EQ(segments[3].id, "");  // an empty line is a segment with empty texts
  EXPECT_EQ(segments[4].target, u"b");
  EXPECT_EQ(segments[5].target, u"y");
}

TEST(SegmentFile, UnescapesTheFourEscapesAndKeepsOtherBackslashes) {
  const auto segments = ParseSegmentFile("id\ta\\tb\\nc\\rd\\\\e\\qf\\\tend\\\n");
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].source, u"a\tb\nc\rd\\e\\qf\\");
  EXPECT_EQ(segments[0].target, u"end\\");
}

TEST(SegmentFile, InvalidUtf8BecomesReplacementCharactersAndIdsStayAsRead) {
  const auto segments = ParseSegmentFile("\xFFid\tcaf\xC3\xA9\tbad\xE2\x80\n");
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].id, "\xFFid");
  EXPECT_EQ(segments[0].source, u"caf\u00E9");
  EXPECT_EQ(segments[0].target, u"bad\uFFFD");
}

}  // namespace
}  // namespace qv::tools
