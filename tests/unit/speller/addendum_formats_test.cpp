/*
 * Checks how addendum files turn from bytes into lines and back, without touching the disk. The
 * configuration is UTF-16LE text whose lines hold a state character and a name. Word files are
 * read in the encoding their byte-order mark tells, or as ANSI without one, but are written as
 * UTF-8 only.
 */
#include "speller/addendum_formats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace qv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Puts the high byte of each code unit first, so U+00E9 becomes 00 E9.
std::string BigEndian(std::u16string_view aText) {
  std::string bytes;
  for (char16_t c : aText) {
    bytes.push_back(static_cast<char>(c >> 8));
    bytes.push_back(static_cast<char>(c & 0xFF));
  }
  return bytes;
}

MATCHER_P2(ConfigLine, state, name, "") {
  return arg.State == state && arg.Name == name;
}

TEST(AddendumConfig, ReadsEveryLineEndedByCrLf) {
  EXPECT_THAT(ParseAddendumConfig(u"1Work\r\n0Old\r\n"),
              ElementsAre(ConfigLine(u'1', u"Work"), ConfigLine(u'0', u"Old")));
  EXPECT_THAT(ParseAddendumConfig(u"1Work\r\n0Old"), ElementsAre(ConfigLine(u'1', u"Work")));
  EXPECT_THAT(ParseAddendumConfig(u"1Work\n0Old\r"), IsEmpty());
  // A byte-order mark is read as the state of the first line.
  EXPECT_THAT(ParseAddendumConfig(u"\uFEFF1Work\r\n"),
              ElementsAre(ConfigLine(u'\uFEFF', u"1Work")));
  // An empty line still gives an entry, with its CR taken as the state and no name.
  EXPECT_THAT(ParseAddendumConfig(u"\r\n1\r\n"),
              ElementsAre(ConfigLine(u'\r', u""), ConfigLine(u'1', u"")));
  EXPECT_THAT(ParseAddendumConfig(u""), IsEmpty());
}

TEST(AddendumConfig, IsUtf16LittleEndianWithoutMark) {
  // The length is given because the literal contains zero bytes, which would otherwise end the
  // string early.
  EXPECT_EQ(EncodeUtf16LE(u"1\u00C4\r\n"), std::string("1\0\xC4\0\r\0\n\0", 8));
  EXPECT_EQ(DecodeUtf16LE(std::string("1\0\xC4\0\r", 5)), u"1\u00C4") << "odd last byte dropped";
}

TEST(AddendumFileText, LinesAreReadInTheEncodingOfTheByteOrderMark) {
  const std::vector<std::u16string> expected = {u"# head", u"caf\u00E9", u"", u"word"};
  // CR, LF and CR LF all end a line, so two in a row make the empty third entry. A last line reads
  // the same with or without an ending.
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"UTF-8", "\xEF\xBB\xBF# head\r\ncaf\xC3\xA9\r\n\r\nword\r\n"},
      {"UTF-16LE", "\xFF\xFE" + EncodeUtf16LE(u"# head\ncaf\u00E9\r\rword")},
      {"UTF-16BE", "\xFE\xFF" + BigEndian(u"# head\r\ncaf\u00E9\n\nword")},
      {"ANSI", "# head\rcaf" + platform::Utf16ToAnsi(u"\u00E9") + "\n\nword"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(DecodeTextFileLines(row.bytes), expected) << row.name;
  EXPECT_THAT(DecodeTextFileLines(""), IsEmpty());
  EXPECT_THAT(DecodeTextFileLines("\xEF\xBB\xBF"), IsEmpty());
  EXPECT_THAT(DecodeTextFileLines("\r\n"), ElementsAre(u""));
}

TEST(AddendumFileText, IsWrittenAsUtf8WithMarkAndCrLfAfterEveryLine) {
  EXPECT_EQ(EncodeAddendumFile({u"#", u"caf\u00E9"}), "\xEF\xBB\xBF#\r\ncaf\xC3\xA9\r\n");
  EXPECT_EQ(EncodeAddendumFile({}), "\xEF\xBB\xBF");
}

}  // namespace
}  // namespace qv
