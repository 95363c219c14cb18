// The list of addendums: its configuration file, its remembered folder, finding and
// deleting, and saving.
#include "speller/addendum_files_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/io_error.h"
#include "platform/files.h"
#include "platform/user_settings.h"
#include "speller/addendum_formats.h"
#include "tests/unit/speller/addendum_test_fixture.h"

#ifdef _WIN32
#include <share.h>
#endif

namespace qv {
namespace {

using test::kBaseName;
using test::kHeader;
using testing::ElementsAre;

class AddendumListTest : public test::AddendumTest {
 protected:
  // No byte-order mark is added; a test that wants one puts it into the text.
  void WriteConfig(std::u16string_view aText) {
    test::WriteBytes(ConfigPath(), EncodeUtf16LE(aText));
  }
  // Gives the list in its own order, with + before an active addendum and - before an inactive
  // one, so that one comparison covers order, state and spelling.
  static std::vector<std::u16string> Names(const TOsAddendumFilesList& aList) {
    std::vector<std::u16string> names;
    for (std::int32_t i = 0; i < aList.AddendumCount(); ++i)
      names.push_back((aList.GetAddendum(i)->IsActive() ? u"+" : u"-") +
                      aList.GetAddendum(i)->Name());
    return names;
  }
};

TEST_F(AddendumListTest, TheConfigurationIsReadAndWrittenByteForByte) {
  WriteConfig(u"1Work\r\n0Old\r\n");
  test::WriteBytes(AddendumPath(u"Work"),
                   "\xEF\xBB\xBF"
                   "colour\r\n");
  const std::string bytes = test::ReadBytes(ConfigPath());
  auto list = List();
  list->LoadFromDisk();
  EXPECT_THAT(Names(*list), ElementsAre(u"+Work", u"-Old"));
  // Loading the configuration reads the files of the addendums as well. This one has no header,
  // and none is put in.
  EXPECT_THAT(list->FindAddendum(u"Work")->Entries(), ElementsAre(u"colour"));
  EXPECT_EQ(list->AsBuffer(), u"1Work\r\n0Old\r\n");

  // With the file gone, the bytes compared below can come from nowhere but the save.
  platform::DeleteFileAt(ConfigPath());
  list->SaveToDisk();
  EXPECT_EQ(test::ReadBytes(ConfigPath()), bytes);
  EXPECT_FALSE(platform::FileExists(AddendumPath(u"Old"))) << "clean addendums are not written";
}

TEST_F(AddendumListTest, ConfigurationLinesAreTakenAsTheyStand) {
  // A last line without CR LF is not taken, so Old is missing from the first row. A byte-order
  // mark is read as the flag: it is not 1, so the addendum is inactive, and the 1 becomes part of
  // its name. A name that comes twice, in whatever ASCII case, is one addendum with the first
  // spelling and the last flag.
  const struct {
    std::u16string text;
    std::vector<std::u16string> names;
  } rows[] = {
      {u"1Work\r\n0Old", {u"+Work"}},
      {u"\uFEFF1Work\r\n", {u"-1Work"}},
      {u"1Work\r\n0work\r\n", {u"-Work"}},
      {u"", {}},
  };
  for (const auto& row : rows) {
    WriteConfig(row.text);
    auto list = List();
    list->LoadFromDisk();
    EXPECT_EQ(Names(*list), row.names);
  }
}

TEST_F(AddendumListTest, AConfigurationThatCannotBeReadIsNeverWrittenOver) {
  WriteConfig(u"1Work\r\n0Old\r\n");
  const std::string old = test::ReadBytes(ConfigPath());
#ifdef _WIN32
  std::FILE* holder = nullptr;
#endif
  const struct {
    const char* name;
    std::function<void()> lock;
    std::function<void()> unlock;
  } rows[] = {
      {"read fails",
       [this] {
         platform::SetReadFaultInjector(
             [this](const std::filesystem::path& aPath) { return aPath == ConfigPath(); });
       },
       [] { platform::SetReadFaultInjector({}); }},
#ifdef _WIN32
      // Another program holds it open and lets nobody else in.
      {"held without sharing", [&] { holder = _wfsopen(ConfigPath().c_str(), L"r+b", _SH_DENYRW); },
       [&] { std::fclose(holder); }},
#endif
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.lock();
    auto list = List();
    list->LoadFromDisk();
    // Unlocked before the save, so that the file could be written by then. What holds the save
    // back is that the list remembers its failed reading.
    row.unlock();
    EXPECT_EQ(list->AddendumCount(), 0);
    list->SaveToDisk();
    EXPECT_EQ(test::ReadBytes(ConfigPath()), old);
    // Not even a changed list: what it would write lacks the lines it could not read.
    list->AddAddendum(u"New")->Add(u"colour");
    list->SaveToDisk();
    EXPECT_EQ(test::ReadBytes(ConfigPath()), old);
    // The files of the addendums are saved independently of the configuration, so the block on the
    // one does not hold up the words in the other.
    EXPECT_FALSE(list->FindAddendum(u"New")->IsDirty()) << "its words are saved all the same";

    // A reading that succeeds replaces the whole list. New is gone from it, because the
    // configuration does not name it.
    list->LoadFromDisk();
    EXPECT_THAT(Names(*list), ElementsAre(u"+Work", u"-Old"));
  }
}

TEST_F(AddendumListTest, AConfigurationTheListDoesNotReproduceIsKeptUntilTheListChanges) {
  const struct {
    const char* name;
    std::string bytes;
    // 0 leaves the file as long as its bytes; another value stretches it to that size with the
    // bytes at its front.
    std::uintmax_t paddedSize;
    std::vector<std::u16string> names;
    std::u16string written;  // after New is added
    std::vector<std::u16string> reread;
  } rows[] = {
      {"last line without CR LF",
       EncodeUtf16LE(u"1Work\r\n0Old"),
       0,
       {u"+Work"},
       u"1Work\r\n1New\r\n0Old\r\n",
       {u"+Work", u"+New", u"-Old"}},
      {"byte-order mark",
       EncodeUtf16LE(u"\uFEFF1Work\r\n0Old\r\n"),
       0,
       {u"-1Work", u"-Old"},
       u"1Work\r\n0Old\r\n1New\r\n",
       {u"+Work", u"-Old", u"+New"}},
      {"saved as 8-bit text", "1Work\r\n0Old\r\n", 0, {}, u"1New\r\n", {u"+New"}},
      {"larger than any configuration",
       EncodeUtf16LE(u"1Work\r\n"),
       platform::kStoredFileSizeLimit + 2,
       {},
       u"1New\r\n",
       {u"+New"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    test::WriteBytes(ConfigPath(), row.bytes);
    if (row.paddedSize != 0)
      std::filesystem::resize_file(ConfigPath(), row.paddedSize);
    const std::uintmax_t size = std::filesystem::file_size(ConfigPath());
    auto list = List();
    list->LoadFromDisk();
    EXPECT_EQ(Names(*list), row.names);
    // Nothing in the list has changed since the loading, so the save leaves the file as it is
    // instead of tidying it.
    list->SaveToDisk();
    EXPECT_EQ(std::filesystem::file_size(ConfigPath()), size);
    EXPECT_EQ(test::ReadFirstBytes(ConfigPath(), row.bytes.size()), row.bytes);

    // Adding an addendum is a change even without a word in it, and it lets the save replace the
    // file. A configuration that failed to be read, by contrast, stays protected after such a
    // change.
    list->AddAddendum(u"New");
    list->SaveToDisk();
    EXPECT_EQ(DecodeUtf16LE(test::ReadBytes(ConfigPath())), row.written);
    list->LoadFromDisk();
    EXPECT_EQ(Names(*list), row.reread);
  }
}

TEST_F(AddendumListTest, NamesAreFoundWithAsciiCaseFoldingOnly) {
  auto list = List();
  TOsAddendumFile* work = list->AddAddendum(u"Work");
  TOsAddendumFile* anger = list->AddAddendum(u"\u00E4rger");
  EXPECT_EQ(list->FindAddendum(u"WORK"), work);
  // Only A to Z fold: a-umlaut and A-umlaut stay different letters.
  EXPECT_EQ(list->FindAddendum(u"\u00C4RGER"), nullptr);
  // The capitals R and E fold to small letters, and the a-umlaut matches because it is the same
  // character in both names.
  EXPECT_EQ(list->FindAddendum(u"\u00E4RgEr"), anger);
  EXPECT_EQ(list->AddAddendum(u"work"), work);
  EXPECT_EQ(list->GetAddendum(1), anger);
  // Two addendums have the indexes 0 and 1, since adding work gave back Work and made no third. An
  // index outside that range gives null.
  EXPECT_EQ(list->GetAddendum(2), nullptr);
  EXPECT_EQ(list->GetAddendum(-1), nullptr);
}

TEST_F(AddendumListTest, DeletingRemovesTheAddendumAndItsFileButNotTheConfiguration) {
  WriteConfig(u"1Work\r\n1Old\r\n");
  test::WriteBytes(AddendumPath(u"Old"),
                   "\xEF\xBB\xBF"
                   "x\r\n");
  auto list = List();
  list->LoadFromDisk();
  // The addendum is found whatever its ASCII case, and its file is deleted at once. The
  // configuration changes with the next save, so until then it still names Old.
  list->DeleteAddendum(u"OLD");
  EXPECT_THAT(Names(*list), ElementsAre(u"+Work"));
  EXPECT_FALSE(platform::FileExists(AddendumPath(u"Old")));
  EXPECT_EQ(DecodeUtf16LE(test::ReadBytes(ConfigPath())), u"1Work\r\n1Old\r\n");
  list->DeleteAddendum(u"Missing");
  EXPECT_EQ(list->AddendumCount(), 1);
  EXPECT_EQ(list->FindAddendum(u"Old"), nullptr);
  // After the deletion the name is free again. The new addendum takes the spelling given now and
  // goes to the end of the list.
  EXPECT_NE(list->AddAddendum(u"old"), nullptr);
  EXPECT_THAT(Names(*list), ElementsAre(u"+Work", u"+old"));
}

TEST_F(AddendumListTest, TheFolderComesFromTheUsersSettingsWhenItExists) {
  // A list built without a folder looks it up in the user's settings, and a new list for each call
  // reads the setting afresh.
  auto read = [] { return TOsAddendumFilesList(std::u16string(kBaseName)).BaseDir(); };
  EXPECT_EQ(read(), u"");
  ASSERT_TRUE(platform::WriteUserSetting(kAddendumSettingsKey, kAddendumsDirValue, folder_.Text()));
  EXPECT_EQ(read(), platform::IncludeTrailingPathDelimiter(folder_.Text()));
  ASSERT_TRUE(platform::WriteUserSetting(kAddendumSettingsKey, kAddendumsDirValue,
                                         folder_.Text() + u"-gone"));
  // The setting is still there but names a folder that does not exist, which counts as having
  // none.
  EXPECT_EQ(read(), u"");
}

TEST_F(AddendumListTest, ANewFolderIsRememberedAndLoadedUnlessItIsTheSame) {
  auto list = List();
  list->AddAddendum(u"Work")->Add(u"colour");
  // Were the folder saved and loaded again here, the word would no longer be marked as unsaved.
  list->SetBaseDir(list->BaseDir());
  ASSERT_EQ(list->AddendumCount(), 1) << "the same folder reloads nothing";
  EXPECT_TRUE(list->GetAddendum(0)->IsDirty());

  test::TTempFolder other;
  test::WriteBytes(other.File(std::u16string(kBaseName) + u"addendums.cfg"),
                   EncodeUtf16LE(u"0Names\r\n"));
  // The steps are saving the old list, switching, remembering the folder and loading its
  // configuration. Saving has to come first, since loading replaces the addendums and would lose
  // their unsaved words.
  list->SetBaseDir(other.Text());
  EXPECT_EQ(list->BaseDir(), other.Text()) << "stored as given";
  EXPECT_THAT(Names(*list), ElementsAre(u"-Names"));
  EXPECT_EQ(list->FindAddendum(u"Work"), nullptr);
  EXPECT_EQ(platform::ReadUserSetting(kAddendumSettingsKey, kAddendumsDirValue), other.Text());
  EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")),
            "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\n")
      << "saved in the old folder before the switch";
  // A list built later gets the folder from the settings with a trailing delimiter, while the one
  // that was switched keeps the text it was given.
  EXPECT_EQ(TOsAddendumFilesList(std::u16string(kBaseName)).BaseDir(),
            platform::IncludeTrailingPathDelimiter(other.Text()));
}

TEST_F(AddendumListTest, ChangingTheFolderKeepsTheListChangesMadeInTheOldOne) {
  WriteConfig(u"1Work\r\n1Old\r\n1Names\r\n");
  test::WriteBytes(AddendumPath(u"Old"),
                   "\xEF\xBB\xBF"
                   "flavour\r\n");
  auto list = List();
  list->LoadFromDisk();
  // This and the next line change the list in memory; the configuration still has its three lines
  // until the switch saves it.
  list->DeleteAddendum(u"Old");
  list->FindAddendum(u"Names")->SetIsActive(false);
  test::TTempFolder other;
  // The other folder has no configuration, so the list is empty afterwards, and the switch back
  // has to bring everything from the old folder's files.
  list->SetBaseDir(other.Text());
  EXPECT_EQ(DecodeUtf16LE(test::ReadBytes(ConfigPath())), u"1Work\r\n0Names\r\n");

  list->SetBaseDir(folder_.Text());
  EXPECT_THAT(Names(*list), ElementsAre(u"+Work", u"-Names"))
      << "the deleted addendum does not come back, the untick stays";
}

TEST_F(AddendumListTest, AFolderChangeThatCannotSaveTheOldListKeepsTheOldFolder) {
  auto list = List();
  list->AddAddendum(u"Work")->Add(u"colour");
  FailWritesOf(AddendumPath(u"Work"), platform::WriteFault::BeforeReplace);
  test::TTempFolder other;
  // The error comes out of the saving, before anything is switched. Folder, addendums and setting
  // are therefore as they were, and the change can be tried again.
  EXPECT_THROW(list->SetBaseDir(other.Text()), EInOutError);
  EXPECT_EQ(list->BaseDir(), platform::IncludeTrailingPathDelimiter(folder_.Text()));
  ASSERT_NE(list->FindAddendum(u"Work"), nullptr);
  EXPECT_TRUE(list->FindAddendum(u"Work")->IsDirty()) << "the word is still there to be saved";
  EXPECT_EQ(platform::ReadUserSetting(kAddendumSettingsKey, kAddendumsDirValue), std::nullopt);
}

TEST_F(AddendumListTest, WithoutFolderNothingIsReadOrWritten) {
  TOsAddendumFilesList list(std::u16string(kBaseName), u"");
  list.AddAddendum(u"Work")->Add(u"colour");
  // Unlike an addendum's own SaveToDisk, which throws when there is no folder, the list's does
  // nothing here. The word that stays unsaved is the sign that it was not written.
  list.SaveToDisk();
  EXPECT_TRUE(list.GetAddendum(0)->IsDirty());
  EXPECT_TRUE(folder_.FileNames().empty());
  // Loading empties the list first, even when there is no file to read, so the unsaved word goes
  // with it.
  list.LoadFromDisk();
  EXPECT_EQ(list.AddendumCount(), 0);
}

TEST_F(AddendumListTest, AFailedConfigurationWriteIsSilentAndLeavesTheOldFileWhole) {
  WriteConfig(u"1Work\r\n");
  const std::string old = test::ReadBytes(ConfigPath());
  auto list = List();
  list->LoadFromDisk();
  list->AddAddendum(u"New");
  FailWritesOf(ConfigPath(), platform::WriteFault::MidWrite);
  // A configuration that cannot be written raises no error, while the failed save of an addendum's
  // words does. New makes the list differ from the file, so a write is really tried.
  EXPECT_NO_THROW(list->SaveToDisk());
  EXPECT_EQ(test::ReadBytes(ConfigPath()), old);
  EXPECT_THAT(folder_.FileNames(), ElementsAre(ConfigPath().filename().u16string()));
}

TEST_F(AddendumListTest, OneAddendumThatCannotBeSavedDoesNotKeepTheOthersFromDisk) {
  auto list = List();
  list->AddAddendum(u"First")->Add(u"colour");
  list->AddAddendum(u"Second")->Add(u"honour");
  FailWritesOf(AddendumPath(u"First"), platform::WriteFault::BeforeReplace);
  // The error is held until the rest is done: Second and the configuration are written first, and
  // then the failure of First is thrown.
  EXPECT_THROW(list->SaveToDisk(), EInOutError);
  EXPECT_TRUE(list->FindAddendum(u"First")->IsDirty());
  EXPECT_FALSE(list->FindAddendum(u"Second")->IsDirty());
  EXPECT_EQ(test::ReadBytes(AddendumPath(u"Second")),
            "\xEF\xBB\xBF" + std::string(kHeader) + "honour\r\n");
  // First is named here although its file could not be written. It stays in the list, and its word
  // is still waiting for the next save.
  EXPECT_EQ(DecodeUtf16LE(test::ReadBytes(ConfigPath())), u"1First\r\n1Second\r\n");
}

}  // namespace
}  // namespace qv
