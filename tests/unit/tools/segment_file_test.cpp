#include "tools/common/segment_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/utf.h"
#include "tests/support/utf16_bytes.h"
#include "tests/unit/tools/segment_file_reference.h"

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

// Files whose escapes, CR LF pairs, UTF-8 sequences and surrogate pairs are easy to cut.
std::vector<std::string> TrickyFiles() {
  using namespace std::string_literals;
  return {
      "",
      "\n\n",
      "id\tab\\tcd\\ne\\\\f\\q\\\tx\\\r\ny\\",
      "a\tb\tc\r\nd\te\tf\r",
      "a\tb\r\r\n\r\n\r\r",
      "x\tcaf\xC3\xA9\\\xC3\tbad\xE2\x80\xF0\x9F\x98\x80\xED\xA0\x80\xC0\xAF\xE2\n\xF0\x9F",
      "n\tA\0B\t\0\n\0\t\0x\t\0\tplain\n"s,
      "0123456\t89abcdef01234567\t01234567\t\tmore\tfields\n0123456789abcdef0123\t\t\t",
      "i\ts\tt\t\\\xFF\0\tz\ni\ts\tt\t\r\n"s,
      "c\t\x01\x1F\x7F\x0B\x1B[0m\t\x0C\\\x7F\n",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF\xEF\xBB\xBF"
      "bom\tx\\\ty\r",
      "\xFF\xFE",
      "\xFE\xFF\x41",
      Utf16File(u"s1\tcolour\\t\U0001F600\tcaf\u00E9\r\n\xDC00\t\xD800\t\xD800\xD800x\0\n"s, true),
      Utf16File(u"a\tb\U0001F600\tc\r\nd\t\\\\\U0001F600", false) + "\x41",
      Utf16File(u"\xD83D", true) + "\x0A",
      // Units whose one byte is ASCII among runs of ASCII ones.
      Utf16File(u"i\tabcdefgh\u0141ijklmnop\u4E00qr\tstuvwxyz\u00FFyz0123\u0A0D456789\n", true),
      Utf16File(u"i\tabcdefgh\u0141ijklmnop\u4E00qr\tstuvwxyz\u00FFyz0123\u0A0D456789\n", false),
  };
}

// Every file read in pieces of every size from four bytes to past its end gives what a
// plain reading of the whole gives, so every escape, CR LF pair, UTF-8 sequence and
// surrogate pair is cut by the end of a piece somewhere.
TEST(SegmentFile, ReadsAsAPlainReadingWhereverThePiecesEnd) {
  const std::vector<std::string> files = TrickyFiles();
  for (const std::string& file : files) {
    const test::ReferenceReading reference = test::ReadReference(file);
    std::string difference;
    for (std::size_t piece = 4; piece <= file.size() + 1; ++piece) {
      SegmentFileReader reader(file, piece);
      EXPECT_TRUE(test::ReadsAsReference(reader, reference, &difference))
          << difference << " in pieces of " << piece << " of " << testing::PrintToString(file);
    }
    SegmentFileReader whole(file);
    EXPECT_TRUE(test::ReadsAsReference(whole, reference, &difference))
        << difference << " of " << testing::PrintToString(file);
  }
}

// The reading thread takes runs of whole lines without parsing them and a worker parses
// each run apart: together, and with single lines read in between, they give what the
// reader alone gives, every line numbered and counted once.
TEST(SegmentFile, RunsOfLinesParsedApartReadAsTheWhole) {
  for (const std::string& file : TrickyFiles()) {
    const test::ReferenceReading reference = test::ReadReference(file);
    for (const std::size_t piece :
         {std::size_t{4}, std::size_t{7}, SegmentFileReader::kWholeContents}) {
      for (const std::size_t most : {1, 2, 3, 5, 1000}) {
        SCOPED_TRACE(testing::PrintToString(file) + " in pieces of " + std::to_string(piece) +
                     ", runs of " + std::to_string(most));
        SegmentFileReader reader(file, piece);
        std::vector<SegmentLine> read;
        std::string lines;
        std::uint64_t count = 0;
        for (int turn = 0;; ++turn) {
          if (turn % 3 == 2) {
            SegmentLine line;
            if (!reader.Next(line))
              break;
            read.push_back(line);
            continue;
          }
          if (!reader.NextLines(most, lines, count)) {
            EXPECT_EQ(count, 0u);
            break;
          }
          EXPECT_GE(count, 1u);
          EXPECT_LE(count, most);
          SegmentFileReader parse = SegmentFileReader::OfLines(std::move(lines));
          SegmentLine line;
          std::uint64_t parsed = 0;
          for (; parse.Next(line); ++parsed)
            read.push_back(line);
          EXPECT_EQ(parsed, count);
          lines = parse.ReleaseLines();
        }
        SegmentLine after;
        EXPECT_FALSE(reader.Next(after));
        EXPECT_FALSE(reader.NextLines(most, lines, count));
        ASSERT_EQ(read.size(), reference.lines.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
          EXPECT_EQ(read[i].id, reference.lines[i].id) << i;
          EXPECT_EQ(read[i].source, reference.lines[i].source) << i;
          EXPECT_EQ(read[i].target, reference.lines[i].target) << i;
        }
        EXPECT_EQ(reader.LinesWithoutTarget(), reference.linesWithoutTarget);
      }
    }
  }
}

TEST(SegmentFile, TellsWhichTextsMayHoldANul) {
  using namespace std::string_literals;
  SegmentFileReader reader("a\tA\0B\tplain\nb\tplain\tescaped \\t\0\nc\0\tplain\tfine\t\0\n"s, 4);
  SegmentLine line;
  std::vector<std::pair<bool, bool>> flags;
  while (reader.Next(line))
    flags.emplace_back(line.sourceMayHoldNul, line.targetMayHoldNul);
  EXPECT_EQ(flags,
            (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, false}}));
  EXPECT_EQ(ParseSegmentFile("a\tA\0B\t"s).at(0).source, u"A\0B"s);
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

TEST_F(SegmentFileOnDisk, TheLinesAroundAHugeOneReadAsTheyStand) {
  // A line far longer than the text the reader keeps between lines: what follows it was
  // already read into the same buffer and must survive the buffer being given back, in
  // UTF-8 and in UTF-16, with the huge line in the middle and at the end without an LF.
  const std::string huge(20 << 20, 'x');
  const std::string text =
      "a\ts\tfirst\nhuge\ts\t" + huge + " caf\xC3\xA9\nb\ts\tnext\nlast\ts\t" + huge;
  const std::u16string wideHuge(huge.begin(), huge.end());
  for (const bool wide : {false, true}) {
    const auto read = ReadSegmentFile(Write(wide ? "utf16.segments" : "utf8.segments",
                                            wide ? Utf16File(Utf8ToUtf16(text), true) : text));
    ASSERT_TRUE(read.has_value()) << wide;
    ASSERT_EQ(read->size(), 4u) << wide;
    EXPECT_EQ((*read)[0].target, u"first") << wide;
    EXPECT_EQ((*read)[1].target, wideHuge + u" caf\u00e9") << wide;
    EXPECT_EQ((*read)[2].id, "b") << wide;
    EXPECT_EQ((*read)[2].target, u"next") << wide;
    EXPECT_EQ((*read)[3].target, wideHuge) << wide;
  }
}

TEST_F(SegmentFileOnDisk, AFolderOrAMissingFileCannotBeRead) {
  EXPECT_FALSE(ReadSegmentFile(folder_).has_value());
  EXPECT_FALSE(ReadSegmentFile(folder_ / "missing").has_value());
  SegmentFileReader missing(folder_ / "missing");
  EXPECT_FALSE(missing.IsOpen());
}

}  // namespace
}  // namespace qv::tools
