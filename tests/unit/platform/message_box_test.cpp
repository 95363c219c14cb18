// What a message box is given to show: long runs without blanks broken into lines.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::platform {
namespace {

TEST(MessageBoxText, LongRunsBreakAfterAPathDelimiterOrAtTheLimit) {
  const struct {
    std::u16string text;
    std::u16string broken;
  } rows[] = {
      {u"short words stay as they are", u"short words stay as they are"},
      {u"abcdefghij", u"abcdefgh\nij"},
      {u"Cannot write C:\\Users\\me\\Words.txt: denied",
       u"Cannot write C:\\\nUsers\\\nme\\\nWords.tx\nt: denied"},
      {u"/aa/bbbbbbbbbbbb", u"/aa/\nbbbbbbbb\nbbbb"},
      {u"\\abcdefghij", u"\\abcdefg\nhij"},
      {u"abcdefgh\nabcdefgh abcdefgh", u"abcdefgh\nabcdefgh abcdefgh"},
  };
  for (const auto& row : rows) {
    const std::u16string broken = BreakLongRuns(row.text, 8);
    EXPECT_EQ(broken, row.broken) << std::string(broken.begin(), broken.end());
  }
}

}  // namespace
}  // namespace qv::platform
