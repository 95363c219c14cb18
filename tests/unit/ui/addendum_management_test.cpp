// The addendum dialogs' rules: rows, adding, deleting, editing, closing, the folder check
// and the folder dialog's proposal and closing.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/io_error.h"
#include "common/utf.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "speller/addendum_formats.h"
#include "tests/support/message_recorder.h"
#include "tests/unit/speller/addendum_test_fixture.h"
#include "ui/addendum_management.h"

namespace qv::test {
namespace {

class ManageAddendums : public AddendumTest {
 protected:
  // Starts each test with Work active in row 0 and Old inactive in row 1. Saving matters because
  // several tests compare the configuration file's bytes before and after a call, so the file has
  // to hold both entries first.
  ManageAddendums() {
    list_ = List();
    list_->AddAddendum(u"Work");
    list_->AddAddendum(u"Old")->SetIsActive(false);
    list_->SaveToDisk();
  }
  // The recorders that tests install capture a local vector by reference. Clearing the recorder
  // here keeps a later shell call from writing into a vector that went away with the test body.
  ~ManageAddendums() override { platform::SetShellOpenRecorder({}); }

  std::unique_ptr<TOsAddendumFilesList> list_;
};

TEST_F(ManageAddendums, RowsShowTheAddendumsAndTheirStates) {
  const TManageAddendumsModel model(*list_);
  // The second value of a row is its check box, taken from the addendum's active state, and the
  // third is its selection, which starts out false.
  EXPECT_EQ(model.Rows(),
            (std::vector<TAddendumRow>{{u"Work", true, false}, {u"Old", false, false}}));
  EXPECT_TRUE(model.FolderIsValid());
  EXPECT_FALSE(model.HasSelectedRow());
}

TEST_F(ManageAddendums, AddingTakesNewNamesOnly) {
  struct Case {
    std::u16string name;
    std::int32_t row;  // -1: nothing added
    std::u16string caption;
  };
  // The cases run in order on one model, so the expected rows build on each other: the fixture
  // fills rows 0 and 1, a/b lands in row 2 and the padded name in row 3. The slash comes back as
  // an underscore in the caption.
  const Case cases[] = {
      {u"", -1, u""},
      {u"work", -1, u""},  // Work exists in another letter case
      {u"a/b", 2, u"a_b"},
      {u" padded ", 3, u" padded "},  // taken as typed
  };
  TManageAddendumsModel model(*list_);
  for (const Case& c : cases) {
    // Read again for each case, since every accepted name changes the file.
    const std::string before = ReadBytes(ConfigPath());
    EXPECT_EQ(model.AddAddendum(c.name), c.row) << Utf16ToUtf8(c.name);
    // A refused name must leave the file as it was, byte for byte. The case ends here because -1
    // cast to an index would point far outside the rows.
    if (c.row < 0) {
      EXPECT_EQ(ReadBytes(ConfigPath()), before) << Utf16ToUtf8(c.name);
      continue;
    }
    EXPECT_EQ(model.Rows()[static_cast<std::size_t>(c.row)],
              (TAddendumRow{c.caption, true, false}));
    EXPECT_NE(list_->FindAddendum(c.caption), nullptr);
  }
  EXPECT_EQ(model.Rows().size(), 4u);
  // The configuration on disk lists the new ones, active.
  const std::u16string expected = u"1Work\r\n0Old\r\n1a_b\r\n1 padded \r\n";
  // Each line is a 1 or 0 for active, then the name, then CR LF, in two-byte units with no byte
  // order mark, hence the size times 2. The test never saves after adding, so this also shows that
  // the model's AddAddendum writes the file itself.
  EXPECT_EQ(ReadBytes(ConfigPath()),
            std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2));
}

TEST_F(ManageAddendums, NamesThatCanNeverBeAFileAreRefusedWithAMessage) {
  // The longest name a single file name can hold: the component limit less the base name in front
  // and the four characters of ".txt" behind.
  const std::size_t room = platform::ReplaceableNameLimits().component - kBaseName.size() - 4;
  // The name with a NUL is built with its length, 8 letters plus the NUL, because a plain literal
  // would end at the NUL and the case would test an ordinary name.
  const struct {
    std::u16string name;
    std::u16string says;  // a part of the message
  } cases[] = {
      {u"   ", u"blank"},
      {u"\u3000\u00A0", u"blank"},
      {u"tab\there", u"control characters"},
      {std::u16string(u"evil.bat\0", 9), u"control characters"},
      {u"line\r\nbreak", u"control characters"},
      {u"CON", u"device"},
      {u"nul", u"device"},
      {u"Com1", u"device"},
      {u"LPT9.old", u"device"},
      {u"aux ", u"device"},
      {std::u16string(room + 1, u'n'), u"too long"},
  };
  TManageAddendumsModel model(*list_);
  const std::string before = ReadBytes(ConfigPath());
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.name));
    // A fresh recorder for each case, so that exactly one message is expected every time and index
    // 0 is the message of this name.
    TMessageRecorder messages;
    EXPECT_EQ(model.AddAddendum(c.name), -1);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].Text.find(c.says), std::u16string::npos)
        << Utf16ToUtf8(messages.Messages[0].Text);
    EXPECT_EQ(messages.Messages[0].Title, kAddendumDialogTitle);
  }
  // All ten or so refusals together must leave no trace in the list, the rows or the file.
  EXPECT_EQ(list_->AddendumCount(), 2);
  EXPECT_EQ(model.Rows().size(), 2u);
  EXPECT_EQ(ReadBytes(ConfigPath()), before);

  // Names close to those are files like any other.
  TMessageRecorder messages;
  // Each is one step away from a refused name: CONSOLE goes on after CON, COM10 has a second
  // digit, x.CON has the device name after the dot, and the last holds a space instead of a tab.
  for (const std::u16string name : {u"CONSOLE", u"COM10", u"x.CON", u"tab here"})
    EXPECT_GE(model.AddAddendum(name), 0) << Utf16ToUtf8(name);
  // On Windows the path limit comes first in a folder of any depth.
  const std::size_t pathRoom =
      platform::ReplaceableNameLimits().path -
      platform::PathFromText(platform::IncludeTrailingPathDelimiter(folder_.Text()))
          .native()
          .size() -
      kBaseName.size() - 4;
  // The smaller of the two limits decides. Where that is the component limit, this name is one
  // character shorter than the one refused as too long above.
  EXPECT_GE(model.AddAddendum(std::u16string(std::min(room, pathRoom), u'n')), 0)
      << "the longest name that fits";
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ManageAddendums, ANameTooLongForThePathIsRefused) {
  // A folder deep enough that a short file name still passes the path limit.
  const platform::TReplaceableNameLimits limits = platform::ReplaceableNameLimits();
  std::u16string deep = folder_.Text();
  // Each pass adds 21 characters and needs more than 120 left before it, so once the loop has run,
  // 100 to 120 units of path remain. That is too little for a 100-letter name with its base name
  // and extension, but enough for "short".
  while (platform::PathFromText(deep).native().size() + 120 < limits.path)
    deep += u"/folder-of-some-depth";
  ASSERT_TRUE(platform::CreateDirectories(platform::PathFromText(deep)));
  TOsAddendumFilesList list(std::u16string(kBaseName), deep);
  TManageAddendumsModel model(list);
  TMessageRecorder messages;
  EXPECT_EQ(model.AddAddendum(std::u16string(100, u'n')), -1);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].Text.find(u"too long"), std::u16string::npos);
  // The refused name must not stay behind in the list, and the next call shows that the same
  // folder still takes a shorter one.
  EXPECT_EQ(list.AddendumCount(), 0);
  EXPECT_GE(model.AddAddendum(u"short"), 0);
}

TEST_F(ManageAddendums, DeletingRemovesEverySelectedAddendumAndItsFile) {
  // Work and Third get a word each before the save so that there are files to delete; the check on
  // Work's file below keeps the later absence check from passing for nothing.
  list_->AddAddendum(u"Third")->Add(u"word");
  list_->GetAddendum(0)->Add(u"word");
  list_->SaveToDisk();
  ASSERT_TRUE(std::filesystem::exists(AddendumPath(u"Work")));
  TManageAddendumsModel model(*list_);
  // The selected rows have an unselected one between them. Deleting row 0 moves the others up, so
  // code that went on with the old indexes would miss Third or remove the wrong addendum.
  model.Rows()[0].Selected = true;
  model.Rows()[2].Selected = true;
  model.DeleteSelected();
  EXPECT_EQ(model.Rows(), (std::vector<TAddendumRow>{{u"Old", false, false}}));
  EXPECT_EQ(list_->AddendumCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(AddendumPath(u"Work")));
  EXPECT_FALSE(std::filesystem::exists(AddendumPath(u"Third")));
}

TEST_F(ManageAddendums, EditOpensTheSelectedFilesInTheShell) {
  std::vector<platform::TShellOpenCall> calls;
  platform::SetShellOpenRecorder(
      [&](const platform::TShellOpenCall& aCall) { calls.push_back(aCall); });
  TManageAddendumsModel model(*list_);
  // With no row selected, nothing may reach the shell.
  model.EditSelected();
  EXPECT_TRUE(calls.empty());
  model.Rows()[0].Selected = true;
  model.Rows()[1].Selected = true;
  model.EditSelected();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].File, AddendumPath(u"Work"));
  EXPECT_EQ(calls[1].File, AddendumPath(u"Old"));
  EXPECT_TRUE(calls[0].Parameters.empty());
  EXPECT_TRUE(calls[0].Folder.empty());
  EXPECT_TRUE(calls[0].AsTextFile) << "with the verb of text files, whatever the file's type";
}

TEST_F(ManageAddendums, EditNeverHandsTheShellANameCutShortOrAFileOutsideTheFolder) {
  // A configuration line with a NUL, beside a batch file of the name it is cut at.
  test::WriteBytes(ConfigPath(), EncodeUtf16LE(std::u16string(u"1evil.bat\0\r\n1Work\r\n", 19)));
  // This is the file that a path cut at the NUL would name, so it has to exist for the test to
  // mean anything.
  test::WriteBytes(folder_.File(std::u16string(kBaseName) + u"evil.bat"), "@echo off\r\n");
  list_->LoadFromDisk();
  std::vector<platform::TShellOpenCall> calls;
  platform::SetShellOpenRecorder(
      [&](const platform::TShellOpenCall& aCall) { calls.push_back(aCall); });
  TManageAddendumsModel model(*list_);
  for (TAddendumRow& row : model.Rows())
    row.Selected = true;
  model.EditSelected();
  ASSERT_EQ(calls.size(), 2u);
  // Both paths must be whole, end in .txt and lie directly in the addendum folder.
  for (const platform::TShellOpenCall& call : calls) {
    const std::u16string file = platform::TextFromPath(call.File);
    EXPECT_EQ(file.find(u'\0'), std::u16string::npos) << Utf16ToUtf8(file);
    EXPECT_TRUE(file.ends_with(u".txt")) << Utf16ToUtf8(file);
    EXPECT_EQ(call.File.parent_path(), folder_.Path());
    EXPECT_TRUE(call.AsTextFile);
  }
  // The NUL was turned into an underscore, so the path names a text file and not the batch file.
  EXPECT_EQ(calls[0].File, AddendumPath(u"evil.bat_"));

  // A base name that leads out of the folder opens nothing.
  calls.clear();
  // The test leaves the rows' selection alone, so the missing calls are down to the base name.
  list_->SetBaseName(u"../" + std::u16string(kBaseName));
  model.EditSelected();
  EXPECT_TRUE(calls.empty());
}

TEST_F(ManageAddendums, CloseTakesTheCheckBoxes) {
  TManageAddendumsModel model(*list_);
  // Both boxes are set against the fixture's states, so neither check can pass with the old value.
  model.Rows()[0].Checked = false;
  model.Rows()[1].Checked = true;
  model.ApplyActiveStates();
  EXPECT_FALSE(list_->GetAddendum(0)->IsActive());
  EXPECT_TRUE(list_->GetAddendum(1)->IsActive());
}

TEST_F(ManageAddendums, AFolderThatIsMissingIsNotValid) {
  // An empty folder text and a folder that does not exist are both invalid.
  TOsAddendumFilesList none(std::u16string(kBaseName), u"");
  EXPECT_FALSE(TManageAddendumsModel(none).FolderIsValid());
  TOsAddendumFilesList gone(std::u16string(kBaseName), folder_.Text() + u"/missing");
  EXPECT_FALSE(TManageAddendumsModel(gone).FolderIsValid());
}

TEST(AddendumsFolder, TheDefaultComesFromTheUserDataFolderOnce) {
  // The default is kept between calls beyond a single test, so it is dropped at the start and
  // again at the end to keep tests independent of their order.
  ForgetDefaultAddendumsDir();
  int asked = 0;
  const auto source = [&] {
    ++asked;
    return std::u16string(u"/home/tester/.data/Ostrane/host/");
  };
  const std::u16string expected =
      platform::IncludeTrailingPathDelimiter(u"/home/tester/.data/Ostrane/host/Addendums");
  // "Addendums" and a trailing delimiter are added to what the source returns. The second call
  // must be answered from the kept value, which the count of 1 proves.
  EXPECT_EQ(ProposedAddendumsDir(u"", source), expected);
  EXPECT_EQ(ProposedAddendumsDir(u"", source), expected);
  EXPECT_EQ(asked, 1);
  // A folder that is already set comes back unchanged, without a delimiter added.
  EXPECT_EQ(ProposedAddendumsDir(u"/elsewhere", source), u"/elsewhere");
  // Without this the kept default would answer and the throwing source would never be asked.
  ForgetDefaultAddendumsDir();
  // A user data folder that cannot be found reaches the caller, and nothing is cached.
  EXPECT_THROW(
      ProposedAddendumsDir(
          u"", []() -> std::u16string { throw TextError(u"UserData Directory not found"); }),
      TextError);
  // The working source gives the full path again, which it could not if the failed call had left a
  // value behind.
  EXPECT_EQ(ProposedAddendumsDir(u"", source), expected);
  ForgetDefaultAddendumsDir();
}

TEST(AddendumsFolder, OkCreatesTheFolderWithItsParentsOrRefuses) {
  TTempFolder folder;
  const std::u16string nested = folder.Text() + u"/a/b/c";
  EXPECT_EQ(AcceptAddendumsDir(nested), nested);
  EXPECT_TRUE(platform::DirectoryExists(platform::PathFromText(nested)));
  // Under a file no folder can be made: refused, so the dialog stays open.
  WriteBytes(folder.File(u"file"), "x");
  const std::u16string underFile = folder.Text() + u"/file/sub";
  // Caught by hand because the message is checked too: it carries the refused path on a second
  // line. An empty folder, below, gives the first line alone.
  try {
    AcceptAddendumsDir(underFile);
    ADD_FAILURE() << "a folder under a file was accepted";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Message(), u"Unable to create directory\n" + underFile);
  }
  try {
    AcceptAddendumsDir(u"");
    ADD_FAILURE() << "an empty folder was accepted";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Message(), u"Unable to create directory");
  }
}

TEST(AddendumsFolder, BlanksTrimmedAtBothEnds) {
  // Tabs and line ends count as blanks, while the space inside stays.
  EXPECT_EQ(TrimBlanks(u"  \t/x y \r\n"), u"/x y");
  EXPECT_EQ(TrimBlanks(u"   "), u"");
}

}  // namespace
}  // namespace qv::test
