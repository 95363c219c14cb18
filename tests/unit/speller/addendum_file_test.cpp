// One addendum: its header, its words, its file name, re-reading and crash-safe saving.
#include "speller/addendum_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "common/io_error.h"
#include "common/utf.h"
#include "platform/files.h"
#include "tests/unit/speller/addendum_test_fixture.h"

namespace qv {
namespace {

using test::kHeader;
using testing::ElementsAre;

// The shared fixture supplies the folder, its paths and List(). Two calls of List() give separate
// lists over the same folder, which is how a test plays a second run of the program.
class AddendumFileTest : public test::AddendumTest {};

TEST_F(AddendumFileTest, ANewAddendumHasTheHeaderAndIsWrittenWithItsFirstWord) {
  auto list = List();
  TOsAddendumFile* work = list->AddAddendum(u"Work");
  EXPECT_TRUE(work->IsActive());
  EXPECT_FALSE(work->IsDirty());
  EXPECT_THAT(work->Entries(), ElementsAre(kAddendumHeaderLine, kAddendumHeaderEnd));
  // -1 means that no file age is known. The header exists in memory alone and does not make the
  // addendum dirty, so an addendum without words leaves no file.
  EXPECT_EQ(work->TimeStamp(), -1);
  EXPECT_FALSE(platform::FileExists(AddendumPath(u"Work")));

  work->Add(u"colour");
  EXPECT_TRUE(work->IsDirty());
  work->SaveToDisk();
  EXPECT_FALSE(work->IsDirty());
  EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")),
            "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\n");
}

TEST_F(AddendumFileTest, AWordIsAddedOnceAndCaseCounts) {
  auto list = List();
  TOsAddendumFile* work = list->AddAddendum(u"Work");
  work->Add(u"colour");
  work->SaveToDisk();
  // The word is already among the entries, so nothing is added and the flag stays clear. Words are
  // compared exactly, which makes Colour below a new one.
  work->Add(u"colour");
  EXPECT_FALSE(work->IsDirty());
  work->Add(u"Colour");
  EXPECT_TRUE(work->IsDirty());
  work->SaveToDisk();
  EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")),
            "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\nColour\r\n");
}

TEST_F(AddendumFileTest, NamesTakeTheirFileSafeFormAtCreation) {
  // Nine characters turn into one underscore apiece and the dot stays, so the name keeps its
  // length.
  EXPECT_EQ(AddendumFileSafeName(u"a\"b*c/d:e<f>g?h\\i|j.k"), u"a_b_c_d_e_f_g_h_i_j.k");
  auto list = List();
  TOsAddendumFile* ab = list->AddAddendum(u"a/b");
  EXPECT_EQ(ab->Name(), u"a_b");
  EXPECT_EQ(ab->FileName(), platform::TextFromPath(AddendumPath(u"a_b")));
  // Another spelling of the same file name is the same addendum, never a second writer.
  EXPECT_EQ(list->AddAddendum(u"a:b"), ab);
  // The search brings the name into its file-safe form first, A_B, and then compares without
  // regard to ASCII case, which finds a_b.
  EXPECT_EQ(list->FindAddendum(u"A\\B"), ab);
  EXPECT_EQ(list->AddendumCount(), 1);
}

TEST_F(AddendumFileTest, RefreshRereadsTheFileOnlyWhenItChanged) {
  // This file has a comment line of its own in place of the usual header. Reading takes it as it
  // stands and puts no header before it.
  test::WriteBytes(AddendumPath(u"Work"), "\xEF\xBB\xBF# mine\r\ncolour\r\n");
  auto list = List();
  TOsAddendumFile* work = list->AddAddendum(u"Work");
  EXPECT_THAT(work->Entries(), ElementsAre(u"# mine", u"colour"));
  EXPECT_EQ(work->TimeStamp(), platform::FileAge(AddendumPath(u"Work")));

  work->Add(u"honour");
  // The age on disk is still the one remembered, so the file is not read again and the unsaved
  // word is untouched.
  work->Refresh();
  EXPECT_THAT(work->Entries(), ElementsAre(u"# mine", u"colour", u"honour"));

  // Edited outside: written anew with another age. The word not saved yet stays.
  test::WriteBytes(AddendumPath(u"Work"), "flavour\nharbour");
  // File ages are coarse, so a file rewritten at once could carry the same age as before. Setting
  // another age makes sure that Refresh sees the change.
  test::AgeFile(AddendumPath(u"Work"), 10);
  work->Refresh();
  EXPECT_THAT(work->Entries(), ElementsAre(u"flavour", u"harbour", u"honour"));
  EXPECT_TRUE(work->IsDirty()) << "refreshing leaves the flag alone";

  // An empty file is treated like a new addendum: the header is put in, and the unsaved word
  // follows it.
  test::WriteBytes(AddendumPath(u"Work"), "");
  test::AgeFile(AddendumPath(u"Work"), 20);
  work->Refresh();
  EXPECT_THAT(work->Entries(), ElementsAre(kAddendumHeaderLine, kAddendumHeaderEnd, u"honour"));

  // Once saved, honour is a word of the file and no longer one waiting to be written, so the next
  // rereading does not carry it over.
  work->SaveToDisk();
  test::WriteBytes(AddendumPath(u"Work"), "flavour\r\n");
  test::AgeFile(AddendumPath(u"Work"), 30);
  work->Refresh();
  EXPECT_THAT(work->Entries(), ElementsAre(u"flavour")) << "saved words are the file's to drop";
}

TEST_F(AddendumFileTest, AFileDatedOutsideThePackedYearsIsReadAndKeepsItsWords) {
  using std::chrono::sys_days;
  const std::string words = "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\n";
  for (const sys_days day :
       {sys_days(std::chrono::year(1975) / 1 / 1), sys_days(std::chrono::year(2110) / 6 / 1)}) {
    SCOPED_TRACE(day.time_since_epoch().count());
    test::WriteBytes(AddendumPath(u"Work"), words);
    // A sys_days value is midnight UTC, and 43200 seconds more make it noon. from_sys converts to
    // the file clock, whose epoch may be another.
    std::filesystem::last_write_time(
        AddendumPath(u"Work"), std::chrono::file_clock::from_sys(std::chrono::sys_seconds(day) +
                                                                 std::chrono::seconds(43200)));
    // The age is -1 although the file exists. An addendum without a file has the same value as its
    // time stamp, so -1 must not be taken to mean that there is nothing to read; a save would then
    // lose colour.
    ASSERT_EQ(platform::FileAge(AddendumPath(u"Work")), -1);
    auto list = List();
    TOsAddendumFile* work = list->AddAddendum(u"Work");
    EXPECT_THAT(work->Entries(), ElementsAre(kAddendumHeaderLine, kAddendumHeaderEnd, u"colour"));
    work->Add(u"honour");
    work->Refresh();
    work->SaveToDisk();
    EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")), words + "honour\r\n");
  }
}

TEST_F(AddendumFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
  const std::string words = "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\n";
  const std::filesystem::path path = AddendumPath(u"Work");
  const struct {
    const char* name;
    std::function<void()> damage;
    // Takes back what damage did. The resized file is cut to words.size(), which removes just the
    // padding and leaves the old words.
    std::function<void()> mend;
  } rows[] = {
      {"read fails",
       [&] {
         platform::SetReadFaultInjector(
             [&](const std::filesystem::path& aPath) { return aPath == path; });
       },
       [] { platform::SetReadFaultInjector({}); }},
      {"larger than any addendum",
       [&] { std::filesystem::resize_file(path, platform::kStoredFileSizeLimit + 1); },
       [&] { std::filesystem::resize_file(path, words.size()); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    test::WriteBytes(path, words);
    row.damage();
    // Taken after the damage, so that the size and the first bytes together show below that the
    // failed save left the file alone.
    const std::uintmax_t size = std::filesystem::file_size(path);
    auto list = List();
    TOsAddendumFile* work = list->AddAddendum(u"Work");
    work->Add(u"honour");
    // The words in the file are unknown at this point, and writing the entries in memory would
    // drop them. The save therefore throws and honour stays unsaved.
    EXPECT_THROW(work->SaveToDisk(), EInOutError);
    EXPECT_TRUE(work->IsDirty());
    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_EQ(test::ReadFirstBytes(path, words.size()), words);

    row.mend();
    // Refresh rereads a file when its age differs, and mending alone need not change the age.
    test::AgeFile(path, 10);
    work->Refresh();
    EXPECT_THAT(work->Entries(),
                ElementsAre(kAddendumHeaderLine, kAddendumHeaderEnd, u"colour", u"honour"));
    work->SaveToDisk();
    EXPECT_EQ(test::ReadBytes(path), words + "honour\r\n");
  }
}

TEST_F(AddendumFileTest, AFailedSaveKeepsTheOldFileWholeAndTheWordsDirty) {
  const std::string old = "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\n";
  // A save fills a temporary file and then puts it in the place of the old one. The faults strike
  // during the first step and just before the second, so the old bytes must survive both.
  for (const auto fault : {platform::WriteFault::MidWrite, platform::WriteFault::BeforeReplace}) {
    SCOPED_TRACE(static_cast<int>(fault));
    test::WriteBytes(AddendumPath(u"Work"), old);
    auto list = List();
    TOsAddendumFile* work = list->AddAddendum(u"Work");
    work->Add(u"honour");
    FailWritesOf(AddendumPath(u"Work"), fault);
    EXPECT_THROW(work->SaveToDisk(), EInOutError);
    EXPECT_TRUE(work->IsDirty());
    EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")), old);
    EXPECT_THAT(folder_.FileNames(), ElementsAre(AddendumPath(u"Work").filename().u16string()))
        << "no temporary file is left behind";

    // An empty function ends the fault. No word has to be added again, since the failed save left
    // honour marked as unsaved.
    platform::SetWriteFaultInjector({});
    work->SaveToDisk();
    EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")), old + "honour\r\n");
  }
}

TEST_F(AddendumFileTest, TwoRunsAddingToOneAddendumKeepEachOthersWords) {
  const std::string old = "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\n";
  test::WriteBytes(AddendumPath(u"Work"), old);
  // Both read the file at their start; the second saves within the same two-second age.
  auto first = List();
  auto second = List();
  TOsAddendumFile* mine = first->AddAddendum(u"Work");
  TOsAddendumFile* theirs = second->AddAddendum(u"Work");
  mine->Add(u"honour");
  theirs->Add(u"harbour");
  theirs->Add(u"honour");
  theirs->SaveToDisk();
  // This list still holds what it read at its start, so the save has to read the file again even
  // if the age looks the same. It then adds its own new words: harbour is kept, and honour,
  // already written by the other run, is not doubled.
  mine->SaveToDisk();
  EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")), old + "harbour\r\nhonour\r\n");
  EXPECT_THAT(mine->Entries(), ElementsAre(kAddendumHeaderLine, kAddendumHeaderEnd, u"colour",
                                           u"harbour", u"honour"));
  EXPECT_FALSE(mine->IsDirty());

  // A word the other side removed since is not brought back; the new word is added.
  test::WriteBytes(AddendumPath(u"Work"),
                   "\xEF\xBB\xBF"
                   "flavour\r\n");
  // Of the words in memory just odour is waiting to be saved. Colour, harbour and honour came from
  // the file or went into it, so their absence there now counts as a removal.
  mine->Add(u"odour");
  mine->SaveToDisk();
  EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")),
            "\xEF\xBB\xBF"
            "flavour\r\nodour\r\n");
  EXPECT_THAT(folder_.FileNames(), ElementsAre(AddendumPath(u"Work").filename().u16string()))
      << "the lock file is gone after the save";
}

TEST_F(AddendumFileTest, AFailedSaveSaysWhyInTheSystemsWords) {
  auto list = List();
  TOsAddendumFile* work = list->AddAddendum(u"Work");
  work->Add(u"honour");
  FailWritesOf(AddendumPath(u"Work"), platform::WriteFault::BeforeReplace);
  // Caught by hand because the message is examined: it has to hold both the file's path and the
  // system's reason, whose wording differs by platform.
  try {
    work->SaveToDisk();
    ADD_FAILURE() << "the save went through";
  } catch (const EInOutError& error) {
    const std::u16string text = error.Message();
    EXPECT_NE(text.find(platform::TextFromPath(AddendumPath(u"Work"))), std::u16string::npos);
#ifdef _WIN32
    EXPECT_NE(text.find(u"Access denied"), std::u16string::npos) << Utf16ToUtf8(text);
#else
    EXPECT_NE(text.find(u"Permission denied"), std::u16string::npos) << Utf16ToUtf8(text);
#endif
  }
}

TEST_F(AddendumFileTest, NamesReadFromTheConfigurationLoseTheirControlCharacters) {
  // The length 10 is eight letters and dot, the NUL and the x. The NUL becomes an underscore; left
  // in, it would end the path early in a system call and name the file evil.bat.
  EXPECT_EQ(AddendumFileSafeName(std::u16string(u"evil.bat\0x", 10)), u"evil.bat_x");
  // The literal is split because a hex escape takes in all hex digits after it: \x7F followed by d
  // would be read as one longer number. CR and LF give an underscore each.
  EXPECT_EQ(AddendumFileSafeName(u"a\tb\r\nc\x7F"
                                 u"d\x85"
                                 u"e"),
            u"a_b__c_d_e");
  auto list = List();
  TOsAddendumFile* evil = list->AddAddendum(std::u16string(u"evil.bat\0", 9));
  EXPECT_EQ(evil->Name(), u"evil.bat_");
  EXPECT_EQ(evil->FileName(), platform::TextFromPath(AddendumPath(u"evil.bat_")));
}

TEST_F(AddendumFileTest, WithoutFolderThereIsNoFileToReadOrWrite) {
  TOsAddendumFilesList list(std::u16string(test::kBaseName), u"");
  TOsAddendumFile* work = list.AddAddendum(u"Work");
  EXPECT_EQ(work->FileName(), u"");
  work->Add(u"colour");
  // Without a folder the save fails openly instead of passing for done, and the word stays marked
  // as unsaved.
  EXPECT_THROW(work->SaveToDisk(), EInOutError);
  EXPECT_TRUE(work->IsDirty());
}

}  // namespace
}  // namespace qv
