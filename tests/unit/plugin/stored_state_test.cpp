/*
 * Checks the plug-in's stored state, a 256-byte settings record and a word list in UTF-16, first
 * as byte formats and then as a pair of files on disk. The format tests build a record or a list
 * in memory, alter single bytes or the length, and read it back. The pair tests put files into a
 * temporary folder, call ReadStoredPair or WriteStoredPair and compare names and contents
 * afterwards. A generation number joins the two files: the record carries it and the list's file
 * name repeats it, with 0 standing for the name without a number. A test that sets a fault
 * injector puts the previous one back before it goes on.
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
#include "tests/support/temp_files.h"
#include "tests/support/utf16_bytes.h"

namespace qv {
namespace {

using test::Utf16Bytes;

// Copying by iterators keeps the zero bytes that fill most of a record, so the string is as long
// as the record.
std::string AsString(const TSettingsRecord& record) {
  return std::string(record.begin(), record.end());
}

// A stored-state folder of the test's own.
class StoredPairFilesTest : public testing::Test {
 protected:
  StoredPairFilesTest() {
    paths_.settingsFile = folder_.File(u"QuarvelQASpellerF1.cfg");
    paths_.wordListFile = folder_.File(u"QuarvelQASpellerF1.cfg.items");
  }
  // Generation 7 gives QuarvelQASpellerF1.cfg.7.items. The list of generation 0 has no number in
  // its name and is paths_.wordListFile, so List(0) does not name it. The digits are ASCII, which
  // is why they can be widened one by one.
  std::filesystem::path List(std::uint32_t aGeneration) const {
    const std::string digits = std::to_string(aGeneration);
    return folder_.File(u"QuarvelQASpellerF1.cfg." + std::u16string(digits.begin(), digits.end()) +
                        u".items");
  }
  // Writes the record alone. The list has to be put beside it separately, which lets a test build
  // pairs that do not match.
  void PutRecord(TWorkingMode aMode, std::uint32_t aGeneration) const {
    test::WriteBytes(paths_.settingsFile,
                     AsString(FormatSettingsRecord(aMode, kDefaultSpellerOptions, aGeneration)));
  }
  test::TTempFolder folder_;
  TStoredStatePaths paths_;
};

// A folder of the test's own below the system's temporary folder.
class StoredFileTest : public testing::Test {
 protected:
  // The random number makes it unlikely that two runs at the same time share a folder.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("qv-stored-state-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // With an error code remove_all does not throw for a file it cannot remove, so a leftover does
    // not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path Write(const char* aName, std::string_view aBytes) const {
    const std::filesystem::path path = folder_ / aName;
    // Binary mode keeps CR LF and UTF-16 bytes as they are on Windows. The stream is a temporary,
    // so the file is closed before the path is returned.
    std::ofstream(path, std::ios::binary).write(aBytes.data(), std::streamsize(aBytes.size()));
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(StoredFileTest, IsReadUnlessMissingOfAnotherSizeOrPastTheSizeLimit) {
  const std::string record = AsString(FormatSettingsRecord(wmDiscard, kDefaultSpellerOptions));
  const std::filesystem::path settings = Write("settings.cfg", record);
  EXPECT_EQ(ReadStoredFile(settings, kSettingsRecordSize), record);
  EXPECT_EQ(ReadStoredFile(settings, kSettingsRecordSize + 1), std::nullopt);
  EXPECT_EQ(ReadStoredFile(folder_ / "missing.cfg"), std::nullopt);
  EXPECT_EQ(ReadStoredFile(folder_), std::nullopt);

  // A word list past any real one is damaged: ignored, and left for a confirmed run to replace.
  const std::filesystem::path words = Write("words.items", Utf16Bytes(u"teh\r\n"));
  EXPECT_EQ(ReadStoredFile(words), Utf16Bytes(u"teh\r\n"));
  // The file still begins with a good word and its length stays even, so its size is the one
  // reason left to refuse it.
  std::filesystem::resize_file(words, platform::kStoredFileSizeLimit + 2);
  EXPECT_EQ(ReadStoredFile(words), std::nullopt);
  EXPECT_EQ(std::filesystem::file_size(words), platform::kStoredFileSizeLimit + 2);
}

TEST(SettingsRecord, IsWrittenWithSignatureModeCountAndOptions) {
  const TSettingsRecord record = FormatSettingsRecord(wmDiscard, TQVSpellerOptions::FromByte(0x21));
  // The zeros count too: byte 4 stays 0 for wmDiscard, and bytes 16 to 19 stay 0 because no
  // generation was passed.
  std::vector<unsigned char> expected(256, 0);
  expected[0] = 0xA5;
  expected[1] = 0x5A;
  // The count says how many options the byte at offset 12 holds: six, in bits 0 to 5. 0x21 sets
  // the first and the last of them.
  expected[8] = 6;
  expected[12] = 0x21;
  EXPECT_EQ(std::vector<unsigned char>(record.begin(), record.end()), expected);
  EXPECT_EQ(FormatSettingsRecord(wmAccept, kDefaultSpellerOptions)[4], 1);
}

TEST(SettingsRecord, IsAppliedOnlyWhenExactly256BytesLong) {
  const std::string stored =
      AsString(FormatSettingsRecord(wmDiscard, TQVSpellerOptions::FromByte(63)));
  // One string is a byte short and the other a NUL too long. Both begin like a good record, so the
  // length alone must turn them down, and then neither output may change.
  for (const std::string& bytes : {stored.substr(0, 255), stored + '\0'}) {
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
  bytes[8] = 0;
  TWorkingMode mode = wmAccept;
  TQVSpellerOptions options = kDefaultSpellerOptions;
  ApplySettingsRecord(bytes, mode, options);
  EXPECT_EQ(mode, wmDiscard);
  EXPECT_EQ(options, kDefaultSpellerOptions);

  bytes[8] = 6;
  // 0x7F is 64 + 63. Bit 6 lies beyond the six options and is dropped, which leaves 63.
  bytes[12] = 0x7F;
  ApplySettingsRecord(bytes, mode, options);
  EXPECT_EQ(options, TQVSpellerOptions::FromByte(63));

  // A mode the plug-in never writes keeps the current one; only the low byte counts.
  bytes[4] = 7;
  ApplySettingsRecord(bytes, mode, options);
  EXPECT_EQ(mode, wmDiscard);
  bytes[4] = 1;
  // Bytes 4 and 5 together now read 0x0101 in little-endian order, yet the 1 at offset 4 is enough
  // to choose wmAccept.
  bytes[5] = 1;
  ApplySettingsRecord(bytes, mode, options);
  EXPECT_EQ(mode, wmAccept);
}

TEST(WordList, ReadsOneWordPerLineSkippingEmptyLines) {
  TUnknownWordList list;
  // CR LF, LF and CR each end a line here, one line is empty and the last has no end: five lines,
  // four words.
  LoadWordList(Utf16Bytes(u"colour\r\n\r\ncolor\n two words \rlast"), list);
  std::vector<std::u16string> texts;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    texts.push_back(list.GetUnknownWord(i)->Text());
    EXPECT_TRUE(list.GetUnknownWord(i)->Data().empty()) << i;  // words alone, no segment
  }
  // Sorted so that the comparison does not depend on the order the list keeps.
  std::sort(texts.begin(), texts.end());
  // Spaces belong to the word.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u" two words ", u"color", u"colour", u"last"}));
}

TEST(WordList, DropsAnOddLastByteAndEndsAtANul) {
  TUnknownWordList list;
  // Twelve UTF-16 units make 24 bytes; the x is the 25th and cannot form a unit. The last word
  // counts although no line end follows it.
  LoadWordList(Utf16Bytes(u"teh\r\nrecieve") + "x", list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetText(0), u"recieve");
  EXPECT_EQ(list.GetText(1), u"teh");
  TUnknownWordList cut;
  // The length is passed because a plain literal would stop at the NUL: five units, the NUL and
  // five more make 11.
  LoadWordList(Utf16Bytes(std::u16string(u"one\r\n\0two\r\n", 11)), cut);
  ASSERT_EQ(cut.Count(), 1);
  EXPECT_EQ(cut.GetText(0), u"one");
}

TEST(WordList, MergesSpellingsByKeyAndWritesTextsInKeyOrder) {
  TUnknownWordList list;
  // Teh and teh share one key, so four lines give three words, and the text kept is teh, the later
  // of the two. ALPHA is placed by its key but written with its own capitals.
  LoadWordList(Utf16Bytes(u"Teh\r\nteh\r\nbeta\r\nALPHA\r\n"), list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(FormatWordList(list), Utf16Bytes(u"ALPHA\r\nbeta\r\nteh\r\n"));
}

TEST(SettingsRecord, CarriesTheGenerationOfItsListAtOffset16) {
  // The number is stored with its low byte first, 4 3 2 1 at offsets 16 to 19; the fifth byte
  // compared shows that it ends there.
  const TSettingsRecord record = FormatSettingsRecord(wmAccept, kDefaultSpellerOptions, 0x01020304);
  EXPECT_EQ(std::vector<unsigned char>(record.begin() + 16, record.begin() + 21),
            (std::vector<unsigned char>{4, 3, 2, 1, 0}));
  EXPECT_EQ(RecordGeneration(AsString(record)), 0x01020304u);
  // Bytes 16 to 19 are still whole in the shortened record, but one of the wrong length counts as
  // having no generation.
  EXPECT_EQ(RecordGeneration(AsString(record).substr(0, 255)), 0u);
  // Generation 0 is the record as it was always written.
  EXPECT_EQ(FormatSettingsRecord(wmAccept, kDefaultSpellerOptions, 0),
            FormatSettingsRecord(wmAccept, kDefaultSpellerOptions));
}

TEST_F(StoredPairFilesTest, APairOfBeforeGenerationsReadsAsEverAndTheFirstStoreSupersedesIt) {
  PutRecord(wmDiscard, 0);
  test::WriteBytes(paths_.wordListFile, Utf16Bytes(u"teh\r\n"));
  TStoredPair pair = ReadStoredPair(paths_);
  EXPECT_EQ(pair.record, AsString(FormatSettingsRecord(wmDiscard, kDefaultSpellerOptions)));
  EXPECT_EQ(pair.wordList, Utf16Bytes(u"teh\r\n"));

  // The record says 0, so the store takes 1. The list goes to a numbered file, the record names
  // it, and the old list without a number is removed.
  ASSERT_TRUE(WriteStoredPair(paths_, wmAccept, kDefaultSpellerOptions, Utf16Bytes(u"xyz\r\n")));
  EXPECT_EQ(folder_.FileNames(), (std::vector<std::u16string>{u"QuarvelQASpellerF1.cfg",
                                                              u"QuarvelQASpellerF1.cfg.1.items"}));
  pair = ReadStoredPair(paths_);
  EXPECT_EQ(pair.record, AsString(FormatSettingsRecord(wmAccept, kDefaultSpellerOptions, 1)));
  EXPECT_EQ(pair.wordList, Utf16Bytes(u"xyz\r\n"));

  // A list of generation 0 beside a record of another is no part of the pair.
  test::WriteBytes(paths_.wordListFile, Utf16Bytes(u"teh\r\n"));
  EXPECT_EQ(ReadStoredPair(paths_).wordList, Utf16Bytes(u"xyz\r\n"));
}

TEST_F(StoredPairFilesTest, AStoreTakesAFreeGenerationAndRemovesOnlyWhatItSupersededOrIsStale) {
  PutRecord(wmAccept, 7);
  test::WriteBytes(List(7), Utf16Bytes(u"seven\r\n"));
  // Left by interrupted stores: one a moment ago (perhaps still in progress), one long ago.
  test::WriteBytes(List(8), "");
  test::WriteBytes(List(9), Utf16Bytes(u"nine\r\n"));
  test::AgeFile(List(9), 2 * 3600);
  test::WriteBytes(paths_.wordListFile, Utf16Bytes(u"old\r\n"));
  test::AgeFile(paths_.wordListFile, 2 * 3600);
  // Not names of word lists.
  for (const char16_t* name :
       {u"QuarvelQASpellerF1.cfg.010.items", u"QuarvelQASpellerF1.cfg.x.items",
        u"QuarvelQASpellerF1.cfg..items", u"other.items"}) {
    test::WriteBytes(folder_.File(name), "");
    // These are made old as well, so that their names and not their age are what keeps them. 010
    // is no list name because generation 10 is written without a leading zero.
    test::AgeFile(folder_.File(name), 2 * 3600);
  }

  // The record uses 7, and files hold 8 and 9, so the store takes 10. It removes 7 as superseded,
  // and 9 and the unnumbered list as stale at two hours old. List 8 is recent and may belong to a
  // store still running, so it stays.
  ASSERT_TRUE(WriteStoredPair(paths_, wmDiscard, kDefaultSpellerOptions, Utf16Bytes(u"ten\r\n")));
  EXPECT_EQ(
      folder_.FileNames(),
      (std::vector<std::u16string>{
          u"QuarvelQASpellerF1.cfg", u"QuarvelQASpellerF1.cfg..items",
          u"QuarvelQASpellerF1.cfg.010.items", u"QuarvelQASpellerF1.cfg.10.items",
          u"QuarvelQASpellerF1.cfg.8.items", u"QuarvelQASpellerF1.cfg.x.items", u"other.items"}));
  EXPECT_EQ(ReadStoredPair(paths_).wordList, Utf16Bytes(u"ten\r\n"));

  // After the last generation comes 1, never 0 (the name of the lists of before).
  PutRecord(wmAccept, 0xFFFFFFFF);
  test::WriteBytes(List(0xFFFFFFFF), "");
  ASSERT_TRUE(WriteStoredPair(paths_, wmDiscard, kDefaultSpellerOptions, ""));
  // 0xFFFFFFFF + 1 wraps to 0 in 32 bits, and the store has to step over that to 1.
  EXPECT_EQ(RecordGeneration(*ReadStoredPair(paths_).record), 1u);
}

TEST_F(StoredPairFilesTest, ARecordThatCannotBeReadGivesNeitherPartAndAMissingListNoList) {
  PutRecord(wmDiscard, 0);
  test::WriteBytes(paths_.wordListFile, Utf16Bytes(u"teh\r\n"));
  const std::filesystem::path record = paths_.settingsFile;
  // The fault hits the record alone; the list could be read. It is held back all the same, because
  // without the record nobody knows which generation is the current one.
  const auto previous = platform::SetReadFaultInjector(
      [&](const std::filesystem::path& aPath) { return aPath == record; });
  const TStoredPair locked = ReadStoredPair(paths_);
  platform::SetReadFaultInjector(previous);
  EXPECT_EQ(locked.record, std::nullopt);
  EXPECT_EQ(locked.wordList, std::nullopt);

  // A damaged record is no record: the list of before generations is read, as it was.
  test::WriteBytes(record, "short");
  EXPECT_EQ(ReadStoredPair(paths_).record, std::nullopt);
  EXPECT_EQ(ReadStoredPair(paths_).wordList, Utf16Bytes(u"teh\r\n"));

  // A record whose list is gone (and stays gone) is read alone.
  PutRecord(wmDiscard, 3);
  // The unnumbered list still lies in the folder, but a record of generation 3 asks for its own
  // list and does not fall back to that one.
  const TStoredPair alone = ReadStoredPair(paths_);
  EXPECT_NE(alone.record, std::nullopt);
  EXPECT_EQ(alone.wordList, std::nullopt);
}

TEST_F(StoredPairFilesTest, AFailedStoreLeavesTheFolderAsItWas) {
  PutRecord(wmDiscard, 4);
  test::WriteBytes(List(4), Utf16Bytes(u"four\r\n"));
  const std::vector<std::u16string> before = folder_.FileNames();
  for (const auto fault : {platform::WriteFault::MidWrite, platform::WriteFault::BeforeReplace}) {
    // A store writes both the list and the record, so the fault is tried on the first write and on
    // the second, for both kinds of fault.
    for (int failing = 1; failing <= 2; ++failing) {
      int writes = 0;
      const auto previous = platform::SetWriteFaultInjector([&](const std::filesystem::path&) {
        return ++writes == failing ? fault : platform::WriteFault::None;
      });
      EXPECT_FALSE(WriteStoredPair(paths_, wmAccept, kDefaultSpellerOptions, Utf16Bytes(u"x\r\n")));
      // The injector refers to writes, which ends with this pass of the loop, so it has to be
      // replaced before then.
      platform::SetWriteFaultInjector(previous);
      // A temporary file or a list of the new generation left behind would show up here.
      EXPECT_EQ(folder_.FileNames(), before) << failing;
      EXPECT_EQ(ReadStoredPair(paths_).wordList, Utf16Bytes(u"four\r\n")) << failing;
    }
  }
}

}  // namespace
}  // namespace qv
