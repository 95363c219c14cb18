// The file services of the platform seam that the addendums and the engine rest on.
#include "platform/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "common/utf.h"
#include "tests/support/temp_files.h"
#ifndef _WIN32
#include "tests/unit/platform/unblocking_fifo.h"
#endif

namespace qv::platform {
namespace {

using testing::ElementsAre;

class FilesTest : public testing::Test {
 protected:
  // The injectors are set through free functions and outlive the test object, so one left in place
  // would fail the file calls of later tests. One of them also captures a local variable by
  // reference. TearDown runs even when an ASSERT has ended the test early.
  void TearDown() override {
    SetWriteFaultInjector({});
    SetReadFaultInjector({});
  }
  test::TTempFolder folder_;
};

TEST_F(FilesTest, FileAgeIsTheLocalWriteTimeAsPackedDosDateAndTime) {
  const std::filesystem::path file = folder_.File(u"a.txt");
  test::WriteBytes(file, "x");
  // An even second an hour ago, so the two-second steps lose nothing.
  const std::time_t when = (std::time(nullptr) - 3600) / 2 * 2;
  std::filesystem::last_write_time(
      file, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(when)));
  const std::tm local = *std::localtime(&when);
  // The day takes the low 5 bits, the month the next 4 and the years since 1980 the rest. tm_year
  // counts from 1900, hence the 80, and tm_mon from 0. For 15 March 2024: 44 << 9 | 3 << 5 | 15 =
  // 0x586F.
  const std::uint32_t date =
      ((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday;
  // Seconds are stored halved to fit 5 bits: 13:45:30 gives 13 << 11 | 45 << 5 | 15 = 0x6DAF.
  const std::uint32_t time = (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2);
  // With the date in the high half, later times compare greater until 2044, when the year reaches
  // the sign bit and the value turns negative. No real date sets all the bits, so -1 stays free to
  // mean no file.
  EXPECT_EQ(FileAge(file), static_cast<std::int32_t>((date << 16) | time));

  EXPECT_EQ(FileAge(folder_.File(u"missing.txt")), -1);
  EXPECT_EQ(FileAge(folder_.Path()), -1) << "a folder has no file age";
}

TEST_F(FilesTest, ExistenceTellsFilesFromFolders) {
  test::WriteBytes(folder_.File(u"a.txt"), "");
  EXPECT_TRUE(FileExists(folder_.File(u"a.txt")));
  EXPECT_FALSE(FileExists(folder_.Path()));
  EXPECT_TRUE(DirectoryExists(folder_.Path()));
  EXPECT_FALSE(DirectoryExists(folder_.File(u"a.txt")));
  EXPECT_FALSE(FileExists(folder_.File(u"b.txt")));
}

TEST_F(FilesTest, WritesCreateAndReplaceFilesWholeWithoutLeftovers) {
  const std::filesystem::path file = folder_.File(u"\u00E9t\u00E9 \u8BCD.cfg");
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  // The line break and the 0xFF must come back untouched, so neither side may translate text.
  const std::string bytes("a\0b\r\n\xFF", 6);
  ASSERT_TRUE(WriteFileReplacing(file, bytes));
  EXPECT_EQ(ReadWholeFile(file), bytes);
  ASSERT_TRUE(WriteFileReplacing(file, "second"));
  EXPECT_EQ(ReadWholeFile(file), "second");
  ASSERT_TRUE(WriteFileReplacing(file, ""));
  // An empty file reads as an empty string, which differs from the nullopt of a missing one below.
  EXPECT_EQ(ReadWholeFile(file), "");
  EXPECT_THAT(folder_.FileNames(), ElementsAre(TextFromPath(file.filename())));

  EXPECT_FALSE(WriteFileReplacing(folder_.File(u"no/such/folder.txt"), "x"));
  EXPECT_EQ(ReadWholeFile(folder_.File(u"missing.txt")), std::nullopt);
}

TEST_F(FilesTest, AWriteThatFailsLeavesTheOldFileAndNoTemporaryFile) {
  const std::filesystem::path file = folder_.File(u"list.txt");
  // The old and new contents differ in both letter and length, so a target cut short, partly
  // overwritten or replaced would not compare equal to the old one.
  const std::string old(100000, 'o');
  ASSERT_TRUE(WriteFileReplacing(file, old));
  for (const auto fault : {WriteFault::MidWrite, WriteFault::BeforeReplace}) {
    SCOPED_TRACE(static_cast<int>(fault));
    SetWriteFaultInjector([fault](const std::filesystem::path&) { return fault; });
    EXPECT_FALSE(WriteFileReplacing(file, std::string(200000, 'n')));
    EXPECT_EQ(ReadWholeFile(file), old);
    EXPECT_THAT(folder_.FileNames(), ElementsAre(u"list.txt"));
    // A missing target stays missing.
    EXPECT_FALSE(WriteFileReplacing(folder_.File(u"new.txt"), "n"));
    EXPECT_FALSE(FileExists(folder_.File(u"new.txt")));
  }
}

TEST_F(FilesTest, AFailedWriteGivesTheSystemsReason) {
  std::u16string reason;
  EXPECT_FALSE(WriteFileReplacing(folder_.File(u"no/such/folder.txt"), "x", reason));
#ifdef _WIN32
  EXPECT_EQ(reason, u"Path not found.");
#else
  EXPECT_EQ(reason, u"No such file or directory");
#endif
  SetWriteFaultInjector([](const std::filesystem::path&) { return WriteFault::MidWrite; });
  EXPECT_FALSE(WriteFileReplacing(folder_.File(u"full.txt"), "x", reason));
  EXPECT_FALSE(reason.empty());
}

TEST_F(FilesTest, TheNameLimitsLeaveRoomForTheTemporaryName) {
  const TReplaceableNameLimits limits = ReplaceableNameLimits();
  const std::u16string longest(limits.component, u'n');
  EXPECT_TRUE(WriteFileReplacing(folder_.File(longest), "x"));
  // The temporary names in these tests add 22 characters to the target's: a dot, 17 digits and
  // .tmp. If the limit leaves out just that room, 23 more make the target's own name one character
  // too long.
  EXPECT_FALSE(WriteFileReplacing(folder_.File(longest + std::u16string(23, u'n')), "x"));
  EXPECT_LT(limits.component, limits.path);
}

TEST_F(FilesTest, AFileLockKeepsASecondHolderOutUntilItsRelease) {
  const std::filesystem::path target = folder_.File(u"words.txt");
  {
    const TFileLock first(target, std::chrono::milliseconds(0));
    ASSERT_EQ(first.State(), TFileLock::TState::Locked);
    // The same thread asks again, so the lock must belong to the object and not to the thread or
    // process. This second object is destroyed first, without having held anything.
    const TFileLock second(target, std::chrono::milliseconds(50));
    EXPECT_EQ(second.State(), TFileLock::TState::Busy);
  }
  // The target itself was never written, so an empty folder can only mean that the lock file is
  // gone.
  EXPECT_TRUE(folder_.FileNames().empty()) << "the lock file goes with the lock";
  {
    const TFileLock again(target, std::chrono::milliseconds(0));
    EXPECT_EQ(again.State(), TFileLock::TState::Locked);
  }
  const TFileLock nowhere(folder_.File(u"no/such/folder.txt"), std::chrono::milliseconds(1000));
  EXPECT_EQ(nowhere.State(), TFileLock::TState::Unavailable) << "told at once, not after the wait";
}

TEST_F(FilesTest, TemporaryNamesEndInTmpBesideTheTarget) {
  const std::filesystem::path target = folder_.File(u"x.addendums.cfg");
  const std::filesystem::path a = detail::TemporaryNameBeside(target, 0);
  // The same arguments must still give another name, or two writes of one target could share a
  // temporary file. Lying in the target's folder, the file can be renamed over it without crossing
  // file systems.
  const std::filesystem::path b = detail::TemporaryNameBeside(target, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.parent_path(), target.parent_path());
  EXPECT_EQ(a.extension(), ".tmp");
  EXPECT_TRUE(TextFromPath(a.filename()).starts_with(u"x.addendums.cfg."));
}

TEST_F(FilesTest, StaleTemporariesAreRemovedWhenTheFolderIsNextWritten) {
  // Made by the real function, so a change to the form of the names that the cleanup does not
  // follow shows up here.
  const std::filesystem::path generated =
      detail::TemporaryNameBeside(folder_.File(u"x.Work.txt"), 15).filename();
  // The file written below is x.list.txt, so its family is the names whose part before the first
  // dot is exactly x; xy does not match. A name must also end in 17 lowercase hex digits and .tmp:
  // 16 digits, capitals or a further extension keep the file. The ages place the limit between 600
  // and 3700 seconds.
  const struct {
    std::u16string name;
    int ageSeconds;
    bool removed;
  } rows[] = {
      {TextFromPath(generated), 7200, true},
      {u"x.addendums.cfg.0123456789abcdef0.tmp", 3700, true},
      // Another process may be writing it right now.
      {u"x.addendums.cfg.0123456789abcdef1.tmp", 600, false},
      // Not of the written file's family.
      {u"y.addendums.cfg.0123456789abcdef0.tmp", 7200, false},
      {u"xy.cfg.0123456789abcdef0.tmp", 7200, false},
      {u"x.notes.tmp", 7200, false},
      {u"x.cfg.0123456789abcdef.tmp", 7200, false},
      {u"x.cfg.0123456789ABCDEF0.tmp", 7200, false},
      {u"x.cfg.0123456789abcdef0.tmp.txt", 7200, false},
      {u"x.0123456789abcdef0.tmp", 7200, true},  // of a file named x
  };
  std::vector<std::u16string> kept = {u"x.list.txt"};
  for (const auto& row : rows) {
    test::WriteBytes(folder_.File(row.name), "partial");
    test::AgeFile(folder_.File(row.name), row.ageSeconds);
    if (!row.removed)
      kept.push_back(row.name);
  }
  ASSERT_TRUE(CreateDirectories(folder_.File(u"x.d.0123456789abcdef0.tmp")));
  kept.push_back(u"x.d.0123456789abcdef0.tmp");
  // The names are compared as an ordered list, so the expected ones need the same order.
  std::sort(kept.begin(), kept.end());

  // This write sets off the cleanup; until now all the rows' files are still there.
  ASSERT_TRUE(WriteFileReplacing(folder_.File(u"x.list.txt"), "x"));
  EXPECT_EQ(folder_.FileNames(), kept);
}

TEST_F(FilesTest, AFileLargerThanTheLimitIsNotRead) {
  const std::filesystem::path file = folder_.File(u"words.txt");
  test::WriteBytes(file, "0123456789");
  const FileContents whole = ReadFileUpTo(file, 10);
  EXPECT_EQ(whole.status, FileContents::Read);
  EXPECT_EQ(whole.bytes, "0123456789");
  // The limit is inclusive: ten bytes pass with 10 and fail with 9. Too large a file gives no
  // bytes at all, not its first nine.
  const FileContents large = ReadFileUpTo(file, 9);
  EXPECT_EQ(large.status, FileContents::TooLarge);
  EXPECT_EQ(large.bytes, "");

  EXPECT_EQ(ReadFileUpTo(folder_.File(u"missing.txt"), 10).status, FileContents::Unreadable);
  EXPECT_EQ(ReadFileUpTo(folder_.Path(), 10).status, FileContents::Unreadable);
  // The injector picks the file by its path. The fault gives the same status as a missing file or
  // a folder, so a caller cannot tell these apart by it.
  SetReadFaultInjector([&](const std::filesystem::path& aPath) { return aPath == file; });
  EXPECT_EQ(ReadFileUpTo(file, 10).status, FileContents::Unreadable);
  EXPECT_EQ(ReadWholeFile(file), std::nullopt);
}

TEST_F(FilesTest, ANewFileIsCreatedOnlyUnderANameThatNoFileHas) {
  const std::filesystem::path file = folder_.File(u"list.7.items");
  EXPECT_EQ(CreateNewFile(file), NewFile::kCreated);
  EXPECT_EQ(ReadWholeFile(file), "");
  test::WriteBytes(file, "taken");
  // A taken name is reported without emptying the file, and apart from kFailed, where another name
  // in the same folder would not help.
  EXPECT_EQ(CreateNewFile(file), NewFile::kExists);
  EXPECT_EQ(ReadWholeFile(file), "taken");
  EXPECT_EQ(CreateNewFile(folder_.File(u"missing/list.items")), NewFile::kFailed);
}

#ifndef _WIN32
TEST_F(FilesTest, AFifoOrADeviceIsRefusedWithoutWaitingForAWriter) {
  const test::TUnblockingFifo fifo(folder_.File(u"words.txt"));
  ASSERT_TRUE(fifo.Made());
  // Opening a fifo to read normally waits until someone opens it to write, so it has to be refused
  // without such a wait.
  EXPECT_EQ(ReadFileUpTo(fifo.Path(), 10).status, FileContents::Unreadable);
  EXPECT_EQ(ReadWholeFile(fifo.Path()), std::nullopt);
  // This device never reports an end, so reading it whole would never finish.
  EXPECT_EQ(ReadWholeFile("/dev/zero"), std::nullopt);
}

TEST_F(FilesTest, ANameThatIsNotUtf8KeepsItsBytesThroughItsText) {
  // Neither byte is valid UTF-8 here: 0xE9 would need continuation bytes after it, and 0xFF never
  // occurs. The text has to carry them in some form that PathFromText can turn back.
  const std::filesystem::path latin1 = folder_.Path() / std::string("caf\xE9 \xFF.txt");
  test::WriteBytes(latin1, "x");
  const std::u16string text = TextFromPath(latin1);
  EXPECT_EQ(PathFromText(text), latin1);
  EXPECT_TRUE(FileExists(PathFromText(text)));
  // Ordinary text still becomes plain UTF-8, two bytes for the accented letter.
  EXPECT_EQ(PathFromText(u"\u00E9t\u00E9").native(), "\xC3\xA9t\xC3\xA9");
}
#endif

TEST_F(FilesTest, FoldersAreCreatedWithTheirParentsAndFilesDeleted) {
  const std::filesystem::path nested = folder_.File(u"a/b/c");
  EXPECT_TRUE(CreateDirectories(nested));
  EXPECT_TRUE(DirectoryExists(nested));
  // A folder that is already there counts as success, while deleting a file that is already gone
  // does not.
  EXPECT_TRUE(CreateDirectories(nested));
  test::WriteBytes(nested / "f", "x");
  EXPECT_TRUE(DeleteFileAt(nested / "f"));
  EXPECT_FALSE(DeleteFileAt(nested / "f"));
}

TEST_F(FilesTest, TextAndPathsConvertBothWays) {
  // The last character takes two UTF-16 units, so a conversion working unit by unit would break
  // it.
  const std::u16string text = u"\u00C4rger/\u8BCD\u5178 \U0001F600";
  EXPECT_EQ(TextFromPath(PathFromText(text)), text);
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"a"),
            u"a" + std::u16string(1, std::filesystem::path::preferred_separator));
  // A slash counts as a delimiter even where the preferred one is a backslash, so nothing is
  // added.
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"a/"), u"a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u""),
            std::u16string(1, std::filesystem::path::preferred_separator));
}

TEST_F(FilesTest, AnAnsiPathLeadsBackToTheSameName) {
  const std::filesystem::path plain = folder_.File(u"plain.aff");
  // Neither file is created in this test, so the conversion must work for a name that does not
  // exist yet.
  EXPECT_EQ(AnsiFilePath(plain), Utf16ToUtf8(TextFromPath(plain)));
  const std::filesystem::path mixed = folder_.File(u"\u8BCD \u0441\u043B \u03BB\u03B5.aff");
#ifdef _WIN32
  EXPECT_EQ(AnsiFilePath(mixed), std::nullopt) << "no code page holds all three scripts";
#else
  EXPECT_EQ(AnsiFilePath(mixed), mixed.native()) << "posix paths are their own bytes";
#endif
  EXPECT_TRUE(ShortFilePath(folder_.File(u"missing.aff")).empty());
}

}  // namespace
}  // namespace qv::platform
