// The readers of PO, XLIFF and TMX files: texts, places and problems.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/byte_source.h"
#include "tools/common/po_reader.h"
#include "tools/common/translation_files.h"
#include "tools/common/xliff_reader.h"

namespace qv::tools {
namespace {

// Runs small translation files held in memory through the readers and compares the units, places
// and faults that come back with values worked out by hand from the literals. The reader tests go
// through ReadAs, which gathers the units until the reader stops and then asks it for its problem.
// Units and a problem can stand side by side in one Read, because what was read before a fault is
// kept. The last test opens no reader and checks how a file's kind is told from its bytes or its
// name.
struct Read {
  std::vector<TranslationUnit> units;
  std::optional<ReadProblem> problem;
};

Read ReadAs(const char* aName, std::string aContents, ReadOptions aOptions = {}) {
  // Places are switched on whatever options the caller passes, so the tests that set only other
  // options read with them too.
  aOptions.places = true;
  std::string error;
  InputFile file{aName, aName};
  std::unique_ptr<TranslationReader> reader =
      OpenTranslationReader(file, ByteSource::FromBytes(std::move(aContents)), aOptions, error);
  Read read;
  if (!reader) {
    read.problem = ReadProblem{0, error};
    return read;
  }
  TranslationUnit unit;
  while (reader->Next(unit))
    read.units.push_back(unit);
  // Asked only after Next has returned false: a fault further down the contents is not met until
  // the units before it have been taken.
  read.problem = reader->Problem();
  return read;
}

TEST(PoReader, DecodesEveryEscapeAndJoinsContinuationLines) {
  const Read read = ReadAs("a.po",
                           "msgid \"a\"\n"
                           "msgstr \"\"\n"
                           "\"tab\\there\\n\"\n"
                           "  \"\\\"q\\\" \\\\ \\101\\x42\\a\\b\\f\\v\\r\\? \\'\"\n"
                           "msgctxt \"context is no text\"\n"
                           "msgid \"b\"\n"
                           "msgstr \"caf\xC3\xA9 \\303\\251\"\n");
  ASSERT_FALSE(read.problem) << read.problem->message;
  ASSERT_EQ(read.units.size(), 2u);
  EXPECT_EQ(read.units[0].text.target, u"tab\there\n\"q\" \\ AB\a\b\f\v\r? '");
  EXPECT_EQ(read.units[0].text.id, "2");
  EXPECT_EQ(read.units[1].text.source, u"b");
  // Octal escapes are bytes: two of them make one UTF-8 character.
  EXPECT_EQ(read.units[1].text.target, u"caf\u00E9 \u00E9");
}

TEST(PoReader, PlacesEachCharacterWhereItIsWritten) {
  const Read read = ReadAs("a.po",
                           "msgid \"a\"\n"
                           "msgstr \"\xC3\xA9\\tb\"\n"
                           "   \"cd\"\n");
  ASSERT_EQ(read.units.size(), 1u);
  const std::vector<TextPlace>& places = read.units[0].places;
  // There is one place for each decoded character, not for each byte or source character: the two
  // bytes of é give one place, and so do the two characters of the tab escape.
  ASSERT_EQ(places.size(), 5u);  // é, tab, b, c, d
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
      {2, 9}, {2, 10}, {2, 12}, {3, 5}, {3, 6}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(places[i].line, expected[i].first) << i;
    EXPECT_EQ(places[i].column, expected[i].second) << i;
  }
}

// Of this input the header with its empty msgid, the obsolete entry and the untranslated one give
// no unit. In the plural entry form 0 goes with msgid and form 2 with msgid_plural, while the
// empty form 1 is left out. The last entry has no line feed after it and must still be given.
TEST(PoReader, PluralsFuzzyObsoleteHeaderAndUntranslated) {
  const std::string po =
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "#, c-format, fuzzy\nmsgid \"fuzzy\"\nmsgstr \"F\"\n\n"
      "#, fuzzy\n#~ msgid \"old\"\n#~ msgstr \"O\"\n\n"
      "msgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"P0\"\nmsgstr[1] \"\"\nmsgstr[2] \"P2\"\n\n"
      "msgid \"untranslated\"\nmsgstr \"\"\n"
      "msgid \"last\"\nmsgstr \"L\"";
  // Without fuzzy entries, one=P0 must still come: the fuzzy flag above the obsolete entry ends
  // with that entry and does not pass to the next.
  for (const bool fuzzy : {true, false}) {
    ReadOptions options;
    options.fuzzy = fuzzy;
    const Read read = ReadAs("a.pot", po, options);
    ASSERT_FALSE(read.problem) << read.problem->message;
    std::vector<std::u16string> got;
    for (const TranslationUnit& unit : read.units)
      got.push_back(unit.text.source + u"=" + unit.text.target);
    std::vector<std::u16string> expected = {u"one=P0", u"many=P2", u"last=L"};
    if (fuzzy)
      expected.insert(expected.begin(), u"fuzzy=F");
    EXPECT_EQ(got, expected) << "fuzzy " << fuzzy;
  }
}

TEST(PoReader, NamesTheLineOfEveryFault) {
  struct Case {
    const char* contents;
    std::uint64_t line;
    const char* message;
  };
  const Case cases[] = {
      {"msgid \"a\"\nmsgstr \"unterminated\n", 2, "no closing quote"},
      {"msgid \"a\"\nmsgstr \"x\" y\n", 2, "text after"},
      {"msgid \"a\"\nmsgstr \"\\q\"\n", 2, "invalid escape \\q"},
      {"msgid \"a\"\nmsgstr \"\\x\"\n", 2, "hexadecimal"},
      {"\n\nmsgstr \"x\"\n", 3, "msgstr without msgid"},
      {"msgid \"a\"\nmsgid \"b\"\n", 2, "msgid twice"},
      {"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr \"x\"\n", 3, "msgstr[0]"},
      {"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"x\"\n", 3, "out of order"},
      {"msgid \"a\"\nmsgstr[0] \"x\"\n", 2, "outside a plural entry"},
      {"msgid \"a\"\nmsgstring \"x\"\n", 2, "unknown keyword msgstring"},
      {"\"x\"\n", 1, "without a keyword"},
      {"msgid \"a\"\nmsgstr\n", 2, "without a string"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"c\"\n", 4, "ends without msgstr"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", 2,
       "ISO-8859-1 is not read"},
  };
  for (const Case& c : cases) {
    const Read read = ReadAs("a.po", c.contents);
    // Fatal, because the checks below dereference the problem.
    ASSERT_TRUE(read.problem) << c.contents;
    EXPECT_EQ(read.problem->line, c.line) << c.contents;
    EXPECT_NE(read.problem->message.find(c.message), std::string::npos)
        << c.contents << ": " << read.problem->message;
  }
}

TEST(XliffReader, PlacesTextAfterEntitiesAndLineBreaks) {
  const Read read = ReadAs("a.xlf",
                           "<xliff version=\"1.2\"><file><body>\r\n"
                           "<trans-unit id=\"t\" xml:space=\"preserve\"><target>a&amp;b\r\n"
                           "\xC3\xA9&#x41;c</target></trans-unit></body></file></xliff>");
  ASSERT_FALSE(read.problem) << read.problem->message;
  ASSERT_EQ(read.units.size(), 1u);
  const TranslationUnit& unit = read.units[0];
  EXPECT_EQ(unit.text.target, u"a&b\n\u00E9Ac");
  EXPECT_EQ(unit.line, 2u);
  // The two opening tags take 48 columns, so a is at 49. The entity stands at 50 to 54 and gives
  // one character placed at its ampersand, which puts b at 55. CR LF becomes a single line feed,
  // placed at the CR in column 56. On the third line the character reference fills columns 2 to 7,
  // so c is at 8.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
      {2, 49}, {2, 50}, {2, 55}, {2, 56}, {3, 1}, {3, 2}, {3, 8}};
  ASSERT_EQ(unit.places.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(unit.places[i].line, expected[i].first) << i;
    EXPECT_EQ(unit.places[i].column, expected[i].second) << i;
  }
}

TEST(XliffReader, StreamsUnitsAcrossTheParsersPieces) {
  // Far more than one piece of the file: every unit, none twice, in order.
  std::string xliff = "<xliff version=\"2.0\"><file id=\"f\">";
  constexpr int kUnits = 20000;
  for (int i = 0; i < kUnits; ++i) {
    xliff += "<unit id=\"u" + std::to_string(i) + "\"><segment><source>s</source><target>t" +
             std::to_string(i) + "</target></segment></unit>\n";
  }
  xliff += "</file></xliff>";
  const Read read = ReadAs("big.xlf", xliff);
  ASSERT_FALSE(read.problem) << read.problem->message;
  ASSERT_EQ(read.units.size(), static_cast<std::size_t>(kUnits));
  EXPECT_EQ(read.units[12345].text.id, "u12345");
  EXPECT_EQ(read.units[12345].text.target, u"t12345");
  EXPECT_EQ(read.units.back().line, static_cast<std::uint64_t>(kUnits));
}

TEST(XliffReader, ReportsTheLineOfMalformedXml) {
  const Read read = ReadAs("a.xlf",
                           "<xliff version=\"1.2\"><file><body>\n"
                           "<trans-unit id=\"1\"><target>a</target></trans-unit>\n"
                           "<trans-unit id=\"2\"><target>&undefined;</target></trans-unit>\n");
  // The second unit is not given at all, although its id was read before the fault.
  ASSERT_EQ(read.units.size(), 1u);  // the unit before the fault
  ASSERT_TRUE(read.problem);
  EXPECT_EQ(read.problem->line, 3u);
  EXPECT_NE(read.problem->message.find("undefined entity"), std::string::npos)
      << read.problem->message;
}

// The root element decides for XML, past a declaration, a comment, a byte-order mark or a
// namespace prefix; XML with another root has no kind rather than passing as segments. A msgid
// inside a tab-separated field does not make a PO file. The literals are string views because the
// UTF-16 ones hold NULs, at which a C string would end.
TEST(TranslationFiles, TellsTheKindByContent) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view bytes;
    std::optional<FileKind> kind;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<!-- a comment -->\n<xliff version=\"1.2\">"sv, FileKind::Xliff},
      {"\xEF\xBB\xBF<tmx version=\"1.4\">"sv, FileKind::Tmx},
      {"<x:xliff xmlns:x=\"urn:oasis:names:tc:xliff:document:2.0\">"sv, FileKind::Xliff},
      {"\xFF\xFE<\0t\0m\0x\0 \0"sv, FileKind::Tmx},
      {"<html>"sv, std::nullopt},
      {"# translator comment\nmsgid \"\"\nmsgstr \"\"\n"sv, FileKind::Po},
      {"s1\tsource\tmsgid \"x\"\n"sv, FileKind::Segments},
      {"\xFF\xFEs\0001\0"sv, FileKind::Segments},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KindByContent(c.bytes), c.kind) << c.bytes;
  // Extensions are compared without regard to case. The extension of segment files names no kind.
  EXPECT_EQ(KindByExtension("x/y.PO"), FileKind::Po);
  EXPECT_EQ(KindByExtension("y.xliff"), FileKind::Xliff);
  EXPECT_EQ(KindByExtension("y.segments"), std::nullopt);
}

}  // namespace
}  // namespace qv::tools
