// The addendum dialogs under the virtual display, driven with real input: the spelling
// choice (and with it a whole addition to an addendum file), the input box, the folder
// dialog, the manage dialog, the COM apartment of the folder browser and the popup items.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/message_box.h"
#include "speller/addendum_files_list.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_speller.h"
#include "tests/support/win32_ui/ui_driver.h"
#include "tests/unit/speller/speller_test_support.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/win32/addendum_dir_dialog.h"
#include "ui/win32/addendum_manage_dialog.h"
#include "ui/win32/addendum_words_select_dialog.h"
#include "ui/win32/forms/input_box.h"
#include "ui/win32/review_window.h"

namespace qv::forms {
namespace {

using Rows = std::vector<std::wstring>;
using test::TUiDriver;

// Ends with a dot because the addendum's name is appended directly: the file of Work is this text
// followed by "Work.txt".
constexpr std::u16string_view kBaseName = u"QuarvelQASpellerH_en_GB.";

// Reads the ticks from the control itself, in row order, so a test sees what the user would see
// and not what the dialog has stored.
std::vector<bool> Checks(HWND aList) {
  std::vector<bool> checks;
  const int count = ListView_GetItemCount(aList);
  for (int row = 0; row < count; ++row)
    checks.push_back(ListView_GetCheckState(aList, row) != FALSE);
  return checks;
}

// A click on the row's text (not its check box).
void ClickRow(TUiDriver& aUi, HWND aList, int aRow) {
  // LVIR_LABEL gives the rectangle of the text alone, to the right of the check box. The point
  // lies 4 pixels inside it at half height, so the click selects the row without changing its
  // tick.
  RECT row{};
  ListView_GetItemRect(aList, aRow, &row, LVIR_LABEL);
  aUi.ClickAt(aList, POINT{row.left + 4, (row.top + row.bottom) / 2});
}

// Messages shown on the form's thread, read by the test afterwards.
class TShownMessages {
 public:
  TShownMessages()
      : FPrevious(platform::SetMessageSink(
            [this](std::u16string_view aText, std::u16string_view, platform::MessageIcon) {
              const std::lock_guard lock(FMutex);
              FTexts.emplace_back(aText);
            })) {}
  ~TShownMessages() { platform::SetMessageSink(std::move(FPrevious)); }
  // Returns a copy made under the lock, so the caller can go through it while further messages
  // arrive.
  std::vector<std::u16string> Texts() {
    const std::lock_guard lock(FMutex);
    return FTexts;
  }

 private:
  // The order of the members matters: the sink is installed while FPrevious is initialised and may
  // be called from then on, so the mutex and the texts must already exist.
  std::mutex FMutex;
  std::vector<std::u16string> FTexts;
  platform::MessageSink FPrevious;
};

TEST(AddendumWordsSelectDialog, UntickingColourAddsColourAndKeepsTheInstancesOfColour) {
  test::TScopedSettingsStore store;
  test::TTempFolder folder;
  TOsAddendumFilesList list(std::u16string(kBaseName), folder.Text());
  TOsAddendumFile& addendum = *list.AddAddendum(u"Work");
  test::TFakeClock clock{50000};
  auto speller = std::make_shared<test::TFakeSpeller>();
  // Ids 1 to 4. "colour colour" gives two instances in segment 4, so the one word in the review
  // starts with the instances 1, 2, 3, 4 and 4.
  TSegmentList segments = test::MakeSegments({u"Colour", u"colour", u"Colour", u"colour colour"});
  TUnknownWordList confirmed;
  TUnknownWordList discarded;
  TReviewView view(nullptr);
  TSpellerConfirmDialog dialog(view);
  TReviewOptions options;
  options.WorkingMode = wmDiscard;
  options.Addendums = &list;
  dialog.Prepare(options, segments, &confirmed, &discarded, speller);
  dialog.RunCheck(false);
  ASSERT_EQ(dialog.RowCount(), 1);
  dialog.ClearRowSelection();
  dialog.SetRowSelected(0, true);

  // The callback runs in the middle of the command and opens the real dialog. Its result decides
  // whether anything is added, so the whole way from key press to file is covered.
  dialog.AddWordListSelectionToAddendum(addendum, [](TAddendumSpellings& aSpellings) {
    TAddendumWordsSelectDialog box(nullptr, aSpellings);
    const int result = TUiDriver::RunModal(box, [&](TUiDriver& ui) {
      EXPECT_EQ(TUiDriver::Text(ui.Form()), L"Select Instances to add");
      EXPECT_EQ(TUiDriver::ListRows(box.ListView()), (Rows{L"colour", L"Colour"}));
      EXPECT_EQ(Checks(box.ListView()), (std::vector<bool>{true, true}));
      EXPECT_EQ(ui.Focus(), box.ListView());
      ui.Keys(L"Space");  // the focused first row: colour
      EXPECT_EQ(Checks(box.ListView()), (std::vector<bool>{false, true}));
      ui.Keys(L"Enter");
    });
    // The dialog works on its own marks; they reach the command only through this assignment.
    // After a cancel they are copied too, but the false result makes them irrelevant.
    aSpellings = box.Marks();
    return result == mrOk;
  });

  ASSERT_EQ(dialog.RowCount(), 1);
  std::vector<TSegmentId> kept;
  for (const TSegmentData* segment : dialog.UnknownWords()[0]->Data())
    kept.push_back(segment->Id());
  // Segments 1 and 3 held only Colour, which is now in the addendum. The others hold colour, which
  // was unticked, so their instances stay.
  EXPECT_EQ(kept, (std::vector<TSegmentId>{2, 4, 4}));
  EXPECT_EQ(test::ReadBytes(folder.File(std::u16string(kBaseName) + u"Work.txt")),
            "\xEF\xBB\xBF# Addendum file for Ostrane Quarvel Spell Checker\r\n#\r\nColour\r\n");
}

TEST(AddendumWordsSelectDialog, EscCancels) {
  TAddendumSpellings spellings{{u"colour", true}, {u"Colour", true}};
  TAddendumWordsSelectDialog box(nullptr, spellings);
  EXPECT_EQ(TUiDriver::RunModal(box, [](TUiDriver& ui) { ui.Keys(L"Escape"); }), mrCancel);
}

TEST(InputBox, ReturnsTheTextAfterOkOnly) {
  {
    TInputBox box(nullptr, L"Quarvel Speller", L"Enter a Name for the new Addendum", L"");
    const int result = TUiDriver::RunModal(box, [&](TUiDriver& ui) {
      EXPECT_EQ(TUiDriver::Text(ui.Form()), L"Quarvel Speller");
      EXPECT_EQ(ui.Focus(), box.Edit());
      // The slash and the trailing space have to come back unchanged: the box returns the raw text
      // and does not tidy it up. Turning "a/b" into a usable name happens when the addendum is
      // added.
      ui.Type(L"a/b ");
      ui.Keys(L"Enter");
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(box.Text(), L"a/b ");
  }
  // The second box starts with a text and is left by its Cancel button, to show that a prefilled
  // text does not turn a cancel into an answer.
  TInputBox box(nullptr, L"Quarvel Speller", L"Prompt", L"initial");
  EXPECT_EQ(TUiDriver::RunModal(box, [&](TUiDriver& ui) { ui.Click(box.CancelButtonHandle()); }),
            mrCancel);
}

TEST(AddendumsDirDialog, OkMakesTheFolderAFailureKeepsTheDialogOpen) {
  test::TTempFolder folder;
  // A plain file with this name makes the first path impossible: no folder can be created below a
  // file. That forces the failure without depending on access rights.
  test::WriteBytes(folder.File(u"file"), "x");
  const std::u16string underFile = folder.Text() + u"\\file\\sub";
  // Neither a nor b exists yet, so OK has to create the whole chain and not just the last folder.
  const std::u16string nested = folder.Text() + u"\\a\\b";
  TShownMessages messages;
  TAddendumsDirDialog dialog(nullptr, underFile);
  const int result = TUiDriver::RunModal(dialog, [&](TUiDriver& ui) {
    EXPECT_EQ(TUiDriver::Text(ui.Form()), L"Set Addendum Folder");
    EXPECT_EQ(TUiDriver::Text(dialog.Edit()), std::wstring(underFile.begin(), underFile.end()));
    ui.Click(dialog.OkButton());
    // Told through the general error display; still open for another folder.
    EXPECT_TRUE(TUiDriver::Visible(ui.Form()));
    // The same dialog gets a second path after the failure. Its OK then closes it, and the single
    // message expected below belongs to the first attempt.
    SetWindowTextW(dialog.Edit(), std::wstring(nested.begin(), nested.end()).c_str());
    ui.Click(dialog.OkButton());
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(dialog.AddendumsDir(), nested);
  EXPECT_TRUE(platform::DirectoryExists(platform::PathFromText(nested)));
  EXPECT_EQ(messages.Texts(),
            std::vector<std::u16string>{u"Unable to create directory\n" + underFile});
}

TEST(AddendumsDirDialog, CancelGivesNoFolder) {
  TAddendumsDirDialog dialog(nullptr, u"C:\\somewhere");
  EXPECT_EQ(TUiDriver::RunModal(dialog, [&](TUiDriver& ui) { ui.Keys(L"Escape"); }), mrCancel);
  // The edit box was filled with a path from the start, yet the result is empty: a folder is
  // handed out only after OK.
  EXPECT_TRUE(dialog.AddendumsDir().empty());
}

TEST(ComApartmentScope, InitialisesOnlyWhatTheHostHasNot) {
  // A COM apartment belongs to a thread. A thread of its own starts without one and leaves the
  // apartment of the test runner's thread alone.
  std::thread([] {
    {
      const TComApartmentScope scope;
      EXPECT_TRUE(scope.Initialised());
    }
    // Fully uninitialised again: a new model can be chosen.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
      const TComApartmentScope scope;
      EXPECT_FALSE(scope.Initialised());  // RPC_E_CHANGED_MODE: carries on without
    }
    // The host's apartment is still there.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    // Two calls, because S_OK and S_FALSE both count as successful initialisations and each needs
    // its own counterpart.
    CoUninitialize();
    CoUninitialize();
  }).join();
}

// Starts each test with two saved addendums: Work, active and with one word, and Old, inactive.
// The difference in state makes a mix-up of rows visible.
class ManageAddendumsDialogTest : public testing::Test {
 protected:
  ManageAddendumsDialogTest() : list_(std::u16string(kBaseName), folder_.Text()) {
    list_.AddAddendum(u"Work")->Add(u"word");
    list_.AddAddendum(u"Old")->SetIsActive(false);
    list_.SaveToDisk();
  }
  // The prompts are static and outlive the dialog and the test. Some of the lambdas set here
  // capture locals by reference, so they must be gone before another test opens the dialog.
  ~ManageAddendumsDialogTest() override {
    TManageAddendumsDialog::SetQuestion({});
    TManageAddendumsDialog::SetNamePrompt({});
    TManageAddendumsDialog::SetFolderPrompt({});
  }

  test::TScopedSettingsStore store_;
  test::TTempFolder folder_;
  TOsAddendumFilesList list_;
};

TEST_F(ManageAddendumsDialogTest, RowsShowTheStatesAndASelectionEnablesEditAndDelete) {
  TManageAddendumsDialog dialog(nullptr, list_);
  const int result = TUiDriver::RunModal(dialog, [&](TUiDriver& ui) {
    EXPECT_EQ(TUiDriver::Text(ui.Form()), L"Manage Addendums");
    EXPECT_EQ(TUiDriver::ListRows(dialog.AddendumList()), (Rows{L"Work", L"Old"}));
    EXPECT_EQ(Checks(dialog.AddendumList()), (std::vector<bool>{true, false}));
    EXPECT_FALSE(TUiDriver::Enabled(dialog.EditButton()));
    EXPECT_FALSE(TUiDriver::Enabled(dialog.DeleteButton()));
    EXPECT_TRUE(TUiDriver::Enabled(dialog.AddButton()));
    // The click lands on the text, so it selects the row and leaves the tick alone; the selection
    // by itself has to enable the two buttons.
    ClickRow(ui, dialog.AddendumList(), 0);
    EXPECT_TRUE(TUiDriver::Enabled(dialog.EditButton()));
    EXPECT_TRUE(TUiDriver::Enabled(dialog.DeleteButton()));
    ui.Keys(L"Escape");
  });
  EXPECT_EQ(result, mrCancel);
}

TEST_F(ManageAddendumsDialogTest, CloseTakesTheCheckBoxes) {
  TManageAddendumsDialog dialog(nullptr, list_);
  const int result = TUiDriver::RunModal(dialog, [&](TUiDriver& ui) {
    ClickRow(ui, dialog.AddendumList(), 0);
    // Space acts on the focused row, which is why row 0 was clicked first. The row stays selected
    // when its tick goes, so Edit and Delete remain enabled.
    ui.Keys(L"Space");  // unticks Work
    EXPECT_TRUE(TUiDriver::Enabled(dialog.EditButton()));
    EXPECT_TRUE(TUiDriver::Enabled(dialog.DeleteButton()));
    ui.Click(dialog.CloseButton());
  });
  EXPECT_EQ(result, mrOk);
  // The check boxes reach the list only in FormClose, and only for mrOk. The tests call it
  // themselves after the modal run, with the result of that run.
  dialog.FormClose(result);
  EXPECT_FALSE(list_.GetAddendum(0)->IsActive());
  EXPECT_FALSE(list_.GetAddendum(1)->IsActive());
}

TEST_F(ManageAddendumsDialogTest, EscKeepsTheStatesOfBefore) {
  TManageAddendumsDialog dialog(nullptr, list_);
  const int result = TUiDriver::RunModal(dialog, [&](TUiDriver& ui) {
    // Ticks Old by message, without selecting it. The change is in the control only, so FormClose
    // with mrCancel must leave the addendum inactive.
    ListView_SetCheckState(dialog.AddendumList(), 1, TRUE);
    ui.Keys(L"Escape");
  });
  dialog.FormClose(result);
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(list_.GetAddendum(1)->IsActive());
}

TEST_F(ManageAddendumsDialogTest, AddAndDelete) {
  std::vector<std::u16string> asked;
  // Stands in for the input box. The slash cannot be part of a file name, so the new addendum is
  // expected as a_b, ticked and in the last row.
  TManageAddendumsDialog::SetNamePrompt([](HWND) { return std::optional<std::u16string>(u"a/b"); });
  TManageAddendumsDialog::SetQuestion([&](HWND, std::u16string_view aText) {
    asked.emplace_back(aText);
    return true;
  });
  const std::filesystem::path work = folder_.File(std::u16string(kBaseName) + u"Work.txt");
  ASSERT_TRUE(std::filesystem::exists(work));
  TManageAddendumsDialog dialog(nullptr, list_);
  TUiDriver::RunModal(dialog, [&](TUiDriver& ui) {
    ui.Click(dialog.AddButton());
    EXPECT_EQ(TUiDriver::ListRows(dialog.AddendumList()), (Rows{L"Work", L"Old", L"a_b"}));
    EXPECT_EQ(Checks(dialog.AddendumList()), (std::vector<bool>{true, false, true}));
    ClickRow(ui, dialog.AddendumList(), 0);
    // Extends the selection from row 0 to row 1, so that one Delete covers two addendums and still
    // asks a single question.
    ui.Keys(L"Shift+Down");  // Work and Old
    ui.Click(dialog.DeleteButton());
    EXPECT_EQ(TUiDriver::ListRows(dialog.AddendumList()), (Rows{L"a_b"}));
    // Leaving with Escape drops changed ticks, but adding and deleting have taken effect at once:
    // Work's file is gone and a_b remains in the list.
    ui.Keys(L"Escape");
  });
  EXPECT_EQ(asked,
            std::vector<std::u16string>{u"Do you really want to delete the selected Addendums?"});
  EXPECT_FALSE(std::filesystem::exists(work));
  ASSERT_EQ(list_.AddendumCount(), 1);
  EXPECT_EQ(list_.GetAddendum(0)->Name(), u"a_b");
}

TEST_F(ManageAddendumsDialogTest, WithoutAValidFolderItAsksForOne) {
  // An empty folder is not a valid one, so the dialog has to explain this and ask before it can
  // show anything. The answer is the fixture's folder, whose two saved files explain the count of
  // 2 at the end.
  TOsAddendumFilesList unset(std::u16string(kBaseName), u"");
  TShownMessages messages;
  int prompted = 0;
  TManageAddendumsDialog::SetFolderPrompt([&](HWND, const std::u16string& aCurrent) {
    ++prompted;
    EXPECT_TRUE(aCurrent.empty());
    return folder_.Text();
  });
  TManageAddendumsDialog dialog(nullptr, unset);
  TUiDriver::RunModal(dialog, [&](TUiDriver& ui) { ui.Keys(L"Escape"); });
  EXPECT_EQ(prompted, 1);
  EXPECT_EQ(messages.Texts(), std::vector<std::u16string>{
                                  u"No valid Root folder for Addendums is defined.\n"
                                  u"Please define a folder in order to manage Addendum files."});
  EXPECT_EQ(unset.BaseDir(), folder_.Text());
  EXPECT_EQ(unset.AddendumCount(), 2);  // loaded from the new folder
}

TEST_F(ManageAddendumsDialogTest, ANameThatCanNeverBeAFileIsRefusedWithAMessage) {
  // CON is a reserved device name on Windows, and replacing characters, as for "a/b", cannot make
  // a file name of it. The name is refused and the rows stay as they were.
  TManageAddendumsDialog::SetNamePrompt([](HWND) { return std::optional<std::u16string>(u"CON"); });
  TShownMessages messages;
  TManageAddendumsDialog dialog(nullptr, list_);
  TUiDriver::RunModal(dialog, [&](TUiDriver& ui) {
    ui.Click(dialog.AddButton());
    EXPECT_EQ(TUiDriver::ListRows(dialog.AddendumList()), (Rows{L"Work", L"Old"}));
    ui.Keys(L"Escape");
  });
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find(u"device"), std::u16string::npos);
  EXPECT_EQ(list_.AddendumCount(), 2);
}

// The popup's "Add to addendum: Work" into a file that cannot be written: the reason is
// shown and the word stays in the list with its instances.
TEST_F(ManageAddendumsDialogTest, AFailedAdditionFromThePopupKeepsTheWordInTheReview) {
  test::TFakeClock clock{50000};
  auto speller = std::make_shared<test::TFakeSpeller>();
  // "teh" occurs in both segments and "wrod" in the first only, so the word under test has two
  // instances that a failed addition could lose.
  TSegmentList segments = test::MakeSegments({u"teh wrod", u"teh"});
  TUnknownWordList confirmed;
  TUnknownWordList discarded;
  TReviewView view(nullptr);
  TSpellerConfirmDialog dialog(view);
  TReviewOptions options;
  options.WorkingMode = wmDiscard;
  options.Addendums = &list_;
  dialog.Prepare(options, segments, &confirmed, &discarded, speller);
  dialog.RunCheck(false);
  TReviewWindow& window = view.CreateReviewWindow(dialog);
  const std::filesystem::path work = folder_.File(std::u16string(kBaseName) + u"Work.txt");
  // The file already exists from the fixture with one word in it. Its bytes are kept to prove that
  // the failed write left the old content whole.
  const std::string before = test::ReadBytes(work);
  platform::SetWriteFaultInjector([work](const std::filesystem::path& aPath) {
    return aPath == work ? platform::WriteFault::BeforeReplace : platform::WriteFault::None;
  });
  TShownMessages messages;
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ASSERT_EQ(TUiDriver::ListRows(window.WordListHandle())[0], L"teh");
    ui.Keys(L"Shift+F10");
    // The last items: "Add to addendum: Work", "Manage Addendums...".
    ui.Keys(L"End Up Enter");
    EXPECT_EQ(TUiDriver::ListRows(window.WordListHandle()), (Rows{L"teh", L"wrod"}));
    EXPECT_EQ(TUiDriver::SelectedRows(window.WordListHandle()), std::vector<int>{0});
    ui.Keys(L"Esc");
  });
  platform::SetWriteFaultInjector({});
  ASSERT_EQ(messages.Texts().size(), 1u);
  const std::u16string text = messages.Texts()[0];
  // Looking for the text at position 0 only checks how the message begins; the path that follows
  // changes with the temporary folder.
  EXPECT_EQ(text.rfind(u"Cannot write addendum file ", 0), 0u);
  EXPECT_NE(text.find(u"Access denied"), std::u16string::npos);
  EXPECT_EQ(dialog.UnknownWords()[0]->Data().size(), 2u);
  EXPECT_FALSE(list_.FindAddendum(u"Work")->IsDirty());
  EXPECT_EQ(test::ReadBytes(work), before);
}

TEST_F(ManageAddendumsDialogTest, PopupsListTheActiveAddendumsEachTimeTheyOpen) {
  test::TFakeClock clock{50000};
  auto speller = std::make_shared<test::TFakeSpeller>();
  TSegmentList segments = test::MakeSegments({u"teh wrod"});
  TUnknownWordList confirmed;
  TUnknownWordList discarded;
  TReviewView view(nullptr);
  TSpellerConfirmDialog dialog(view);
  TReviewOptions options;
  options.Addendums = &list_;
  dialog.Prepare(options, segments, &confirmed, &discarded, speller);
  dialog.RunCheck(false);
  TReviewWindow& window = view.CreateReviewWindow(dialog);
  const auto captionsOf = [&](TMenu& aPopup) {
    // Windows sends this message just before a popup is shown. Sending it by hand makes the window
    // refill the menu without opening it, which would block the test.
    SendMessageW(window.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(aPopup.Handle()), 0);
    Rows captions;
    for (const TMenuItem& item : aPopup.Items()) {
      if (item.Kind == TMenuItem::TKind::Action)
        captions.push_back(item.Action->Caption());
    }
    // Items that are not actions were skipped above. The last three captions are enough: the
    // addendum items stand right before "Manage Addendums...", and whatever precedes them shows
    // where they begin.
    return Rows(captions.end() - 3, captions.end());
  };
  // Added after the window was created, so its item can only come from filling the popup on
  // opening. The ampersand is doubled in the caption, since a menu takes a single one as the mark
  // of an access key.
  list_.AddAddendum(u"R&D");
  EXPECT_EQ(captionsOf(window.WordListPopup()),
            (Rows{L"Add to addendum: Work", L"Add to addendum: R&&D", L"Manage Addendums..."}));
  list_.GetAddendum(0)->SetIsActive(false);
  EXPECT_EQ(captionsOf(window.ExcludedPopup()),
            (Rows{L"Next Instance", L"Add to addendum: R&&D", L"Manage Addendums..."}));
  // The same popup as at first, now without Work: the items of the previous opening were removed
  // and not added to. With one item fewer, "Next Instance" moves into the last three.
  EXPECT_EQ(captionsOf(window.WordListPopup()),
            (Rows{L"Next Instance", L"Add to addendum: R&&D", L"Manage Addendums..."}));
}

}  // namespace
}  // namespace qv::forms
