/*
 * Tests how the state kept between runs becomes bytes and is read back: the file read with its
 * size checks, the 256-byte settings record and the UTF-16 word list. Unusable input is not an
 * error here: a file is reported as absent, a record leaves the caller's values alone, and stray
 * bytes in a list are dropped. The file tests work in the fixture's folder, the others on bytes in
 * memory.
 */
#include "plugin/stored_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "tests/support/utf16_bytes.h"

namespace qv {
namespace {

using test::Utf16Bytes;

// Built from the whole range, so the NUL bytes in the record are kept.
std::string AsString(const TSettingsRecord& record) {
  return std::string(record.begin(), record.end());
}

// A folder of the test's own below the system's temporary folder.
class StoredFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("qv-stored-state-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // Binary mode keeps Windows from widening the line feed bytes of UTF-16 text. The stream is a
  // temporary that closes at the end of its statement, so the file is complete when the path is
  // returned.
  std::filesystem::path Write(const char* aName, std::string_view aBytes) const {
    const std::filesystem::path path = folder_ / aName;
    std::ofstream(path, std::ios::binary).write(aBytes.data(), std::streamsize(aBytes.size()));
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(StoredFileTest, IsReadUnlessMissingOfAnotherSizeOrPastTheSizeLimit) {
  const std::string record = AsString(FormatSettingsRecord(wmDiscard, kDefaultSpellerOptions));
  const std::filesystem::path settings = Write("settings.cfg", record);
  EXPECT_EQ(ReadStoredFile(settings, kSettingsRecordSize), record);
  // The second argument is the exact size required; a file one byte short of it counts as absent.
  EXPECT_EQ(ReadStoredFile(settings, kSettingsRecordSize + 1), std::nullopt);
  EXPECT_EQ(ReadStoredFile(folder_ / "missing.cfg"), std::nullopt);
  // A folder in place of a file is reported the same way.
  EXPECT_EQ(ReadStoredFile(folder_), std::nullopt);

  // A word list past any real one is damaged: ignored, and left for a confirmed run to replace.
  const std::filesystem::path words = Write("words.items", Utf16Bytes(u"teh\r\n"));
  EXPECT_EQ(ReadStoredFile(words), Utf16Bytes(u"teh\r\n"));
  std::filesystem::resize_file(words, platform::kStoredFileSizeLimit + 2);
  EXPECT_EQ(ReadStoredFile(words), std::nullopt);
  EXPECT_EQ(std::filesystem::file_size(words), platform::kStoredFileSizeLimit + 2);
}

TEST(SettingsRecord, IsWrittenWithSignatureModeCountAndOptions) {
  const TSettingsRecord record = FormatSettingsRecord(wmDiscard, TQVSpellerOptions::FromByte(0x21));
  // Bytes 0 and 1 hold the signature, byte 4 the mode, byte 8 the option count and byte 12 the
  // options. Discard mode is 0, so byte 4 stays as filled; accept mode is 1.
  std::vector<unsigned char> expected(256, 0);
  expected[0] = 0xA5;
  expected[1] = 0x5A;
  expected[8] = 6;
  expected[12] = 0x21;
  EXPECT_EQ(std::vector<unsigned char>(record.begin(), record.end()), expected);
  EXPECT_EQ(FormatSettingsRecord(wmAccept, kDefaultSpellerOptions)[4], 1);
}

TEST(SettingsRecord, IsAppliedOnlyWhenExactly256BytesLong) {
  const std::string stored =
      AsString(FormatSettingsRecord(wmDiscard, TQVSpellerOptions::FromByte(63)));
  for (const std::string& bytes : {stored.substr(0, 255), stored + '\0'}) {
    // Starts from the opposite of the stored mode, so a record applied by mistake would show.
    TWorkingMode mode = wmAccept;
    TQVSpellerOptions options = kDefaultSpellerOptions;
    ApplySettingsRecord(bytes, mode, options);
    EXPECT_EQ(mode, wmAccept);
    EXPECT_EQ(options, kDefaultSpellerOptions);
  }
  TWorkingMode mode = wmAccept;
  TQVSpellerOptions options = kDefaultSpellerOptions;
  ApplySettingsRecord(stored, mode, options);
  EXPECT_EQ(mode, wmDiscard);
  EXPECT_EQ(options, TQVSpellerOptions::FromByte(63));
}

TEST(SettingsRecord, ACountOfZeroKeepsTheOptionsAndHighBitsAreIgnored) {
  std::string bytes = AsString(FormatSettingsRecord(wmDiscard, TQVSpellerOptions::FromByte(1)));
  // A count of zero skips only the options; the mode from the same record is still applied.
  bytes[8] = 0;
  TWorkingMode mode = wmAccept;
  TQVSpellerOptions options = kDefaultSpellerOptions;
  ApplySettingsRecord(bytes, mode, options);
  EXPECT_EQ(mode, wmDiscard);
  EXPECT_EQ(options, kDefaultSpellerOptions);

  bytes[8] = 6;
  // 0x7F has seven bits set; the top one is dropped, which leaves 0x3F, or 63.
  bytes[12] = 0x7F;
  ApplySettingsRecord(bytes, mode, options);
  EXPECT_EQ(options, TQVSpellerOptions::FromByte(63));

  // A mode the plug-in never writes keeps the current one; only the low byte counts.
  bytes[4] = 7;
  ApplySettingsRecord(bytes, mode, options);
  EXPECT_EQ(mode, wmDiscard);
  bytes[4] = 1;
  // Read as a 16-bit little-endian number, bytes 4 and 5 would now make 257; byte 4 alone still
  // gives 1, accept mode.
  bytes[5] = 1;
  ApplySettingsRecord(bytes, mode, options);
  EXPECT_EQ(mode, wmAccept);
}

TEST(WordList, ReadsOneWordPerLineSkippingEmptyLines) {
  TUnknownWordList list;
  // A pair of carriage return and line feed, or either one alone, ends a line, and the last word
  // needs no line end.
  LoadWordList(Utf16Bytes(u"colour\r\n\r\ncolor\n two words \rlast"), list);
  std::vector<std::u16string> texts;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    texts.push_back(list.GetUnknownWord(i)->Text());
    EXPECT_TRUE(list.GetUnknownWord(i)->Data().empty()) << i;  // words alone, no segment
  }
  // Sorted by code unit, so the check does not depend on the list's own order; the leading space
  // comes before the letters.
  std::sort(texts.begin(), texts.end());
  // Spaces belong to the word.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u" two words ", u"color", u"colour", u"last"}));
}

TEST(WordList, DropsAnOddLastByteAndEndsAtANul) {
  TUnknownWordList list;
  // The added x is half a UTF-16 unit and is dropped, leaving recieve intact.
  LoadWordList(Utf16Bytes(u"teh\r\nrecieve") + "x", list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetText(0), u"recieve");
  EXPECT_EQ(list.GetText(1), u"teh");
  TUnknownWordList cut;
  // The length is given because the constructor would otherwise stop at the NUL: 3 + 2 + 1 + 3 + 2
  // units make 11.
  LoadWordList(Utf16Bytes(std::u16string(u"one\r\n\0two\r\n", 11)), cut);
  ASSERT_EQ(cut.Count(), 1);
  EXPECT_EQ(cut.GetText(0), u"one");
}

TEST(WordList, MergesSpellingsByKeyAndWritesTextsInKeyOrder) {
  TUnknownWordList list;
  LoadWordList(Utf16Bytes(u"Teh\r\nteh\r\nbeta\r\nALPHA\r\n"), list);
  // Four lines but three entries, as Teh and teh share a key. Of the two spellings, teh is the one
  // written back.
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(FormatWordList(list), Utf16Bytes(u"ALPHA\r\nbeta\r\nteh\r\n"));
}

}  // namespace
}  // namespace qv
