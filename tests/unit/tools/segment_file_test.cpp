#include "tools/common/segment_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/utf.h"
#include "tests/support/utf16_bytes.h"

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

TEST(SegmentFile, DecodesEachFieldAsUnescapingThenDecodingWould) {
  for (const char* field :
       {"", "plain", "a\\\\tb", "\\", "x\\", "\\\xC3\xA9", "\xC3\\t\xA9", "caf\xC3\xA9\\n",
        "\xE2\x80\\r", "\xF0\x9F\x98\x80\\\\z", "\xED\xA0\x80", "\xC0\xAF\\q", "\xE2\x80\x99s"}) {
    std::u16string decoded = u"left from before";
    DecodeField(field, decoded);
    EXPECT_EQ(decoded, Utf8ToUtf16(UnescapeField(field))) << field;
  }
}

// UTF-16 code units as the bytes of a file, after the byte-order mark.
std::string Utf16File(std::u16string_view aUnits, bool aLittleEndian) {
  using test::TByteOrder;
  return (aLittleEndian ? "\xFF\xFE" : "\xFE\xFF") +
         test::Utf16Bytes(aUnits, aLittleEndian ? TByteOrder::LittleEndian : TByteOrder::BigEndian);
}

TEST(SegmentFile, ReadsUtf16ByItsByteOrderMark) {
  for (const bool little : {true, false}) {
    const auto segments = ParseSegmentFile(
        Utf16File(u"s1\tcolour\tcolour \U0001F600 caf\u00E9\r\ns2\ta\\tb\t\xD800x\n", little));
    ASSERT_EQ(segments.size(), 2u) << little;
    EXPECT_EQ(segments[0].id, "s1");
    EXPECT_EQ(segments[0].target, u"colour \U0001F600 caf\u00E9");
    EXPECT_EQ(segments[1].source, u"a\tb");
    EXPECT_EQ(segments[1].target, u"\uFFFDx");  // an unpaired surrogate
  }
  // Without its mark the same bytes are not UTF-16: an odd last byte is dropped, too.
  const auto odd = ParseSegmentFile(Utf16File(u"i\ts\tt", true) + "\x41");
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].target, u"t");
}

TEST(SegmentFile, CountsLinesWithoutATargetColumn) {
  SegmentFileReader reader(
      std::string("a\tsource\ttarget\nb\tonly source\nc\n\nd\ts\t\ne\tx\ty\tz"));
  SegmentLine line;
  std::vector<std::string> ids;
  while (reader.Next(line))
    ids.push_back(line.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c", "", "d", "e"}));
  EXPECT_EQ(reader.LinesWithoutTarget(), 3u);  // b, c and the empty line; d's target is empty
  EXPECT_FALSE(reader.Failed());
}

class SegmentFileOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("qv-segment-file-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path Write(const std::string& aName, const std::string& aBytes) {
    const std::filesystem::path path = folder_ / aName;
    std::ofstream(path, std::ios::binary) << aBytes;
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(SegmentFileOnDisk, LinesAndSurrogatePairsHoldAcrossThePiecesOfALargeFile) {
  // The reader takes the file a mebibyte at a time. Here a surrogate pair's high half is
  // the last unit of the first piece (the mark takes two bytes), and the UTF-8 file has a
  // three-byte character across the same boundary.
  constexpr std::size_t kPiece = 1 << 20;
  const std::u16string head = u"big\tsource\t";
  const std::u16string fill(kPiece / 2 - 2 - head.size(), u'x');
  const std::u16string text = head + fill + u"\U0001F600\r\nnext\ts\tend\n";
  const auto utf16 = ReadSegmentFile(Write("utf16.segments", Utf16File(text, true)));
  ASSERT_TRUE(utf16.has_value());
  ASSERT_EQ(utf16->size(), 2u);
  EXPECT_EQ((*utf16)[0].target, fill + u"\U0001F600");
  EXPECT_EQ((*utf16)[1].target, u"end");

  const std::string narrowFill(kPiece - 1 - 11, 'x');
  const auto utf8 = ReadSegmentFile(
      Write("utf8.segments", "big\tsource\t" + narrowFill + "\xE2\x80\x99s\nn\ts\tt\n"));
  ASSERT_TRUE(utf8.has_value());
  ASSERT_EQ(utf8->size(), 2u);
  EXPECT_EQ((*utf8)[0].target, Utf8ToUtf16(narrowFill) + u"\u2019s");
  EXPECT_EQ((*utf8)[1].id, "n");
}

TEST_F(SegmentFileOnDisk, AFolderOrAMissingFileCannotBeRead) {
  EXPECT_FALSE(ReadSegmentFile(folder_).has_value());
  EXPECT_FALSE(ReadSegmentFile(folder_ / "missing").has_value());
  SegmentFileReader missing(folder_ / "missing");
  EXPECT_FALSE(missing.IsOpen());
}

}  // namespace
}  // namespace qv::tools
