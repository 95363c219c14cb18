// The real review window over a fake speller and a fixed segment list, driven with real
// keyboard and mouse input from a second thread while its modal loop runs.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/win32_ui/ui_driver.h"
#include "tests/unit/ui/review_window_fixture.h"
#include "ui/plugin_version.h"
#include "ui/progress_dialog.h"
#include "ui/review_dialog_font.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/win32/review_window.h"

namespace qv::forms {
namespace {

using Rows = std::vector<std::wstring>;
using test::TUiDriver;

// counts: teh 3, wrod 2, NASA 1, etc. 1, zulu 1.
const std::vector<std::u16string> kTargets = {u"teh wrod teh", u"teh NASA wrod", u"etc. zulu"};

// The open menu's item captions without their shortcut texts.
Rows MenuCaptions(const TUiDriver& aUi) {
  Rows items;
  for (const host::TMenuEntry& entry : aUi.OpenMenu())
    items.push_back(entry.Text.substr(0, entry.Text.find(L'\t')));
  return items;
}

class ReviewWindowTest : public test::ReviewWindowFixture {
 protected:
  TReviewWindow& Open(TWorkingMode aMode) { return ReviewWindowFixture::Open(kTargets, aMode); }
};

TEST_F(ReviewWindowTest, OpensWithTheFirstRowsCurrentAndTheRulesApplied) {
  TReviewWindow& window = Open(wmDiscard);
  const int result = TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    EXPECT_EQ(TUiDriver::Text(ui.Form()),
              std::wstring(reinterpret_cast<const wchar_t*>(ReviewDialogCaption().c_str())));
    EXPECT_EQ(TUiDriver::Text(window.ExcludedLabel()), L"&False Alarms");
    // The discard mode starts with the most frequent words on top.
    const Rows rows = TUiDriver::ListRows(window.WordListHandle());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], L"teh");
    EXPECT_EQ(rows[1], L"wrod");
    EXPECT_EQ(TUiDriver::SelectedRows(window.WordListHandle()), std::vector<int>{0});
    EXPECT_EQ(ui.Focus(), window.WordListHandle());
    EXPECT_EQ(TUiDriver::Text(window.StatusBarHandle()).rfind(L"Elapsed Time ", 0), 0u);
    EXPECT_EQ(TUiDriver::Enabled(window.DiscardButton()), true);
    EXPECT_EQ(TUiDriver::Enabled(window.DiscardMenuButton()), true);
    // Nothing excluded: no accept command.
    EXPECT_EQ(TUiDriver::Enabled(window.AcceptButton()), false);
    EXPECT_EQ(TUiDriver::Enabled(window.AcceptMenuButton()), false);
    ui.Keys(L"Esc");
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(window.FontSize(), kReviewFontSizeAtActivation);
}

// teh goes right; the row that took its place carries on, and each move selects only what
// it brought.
TEST_F(ReviewWindowTest, CtrlRightMovesTheWordListsSelectionToTheFalseAlarms) {
  TReviewWindow& window = Open(wmDiscard);
  const int result = TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Keys(L"Ctrl+Right");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"teh"});
    EXPECT_EQ(TUiDriver::ListRows(window.WordListHandle())[0], L"wrod");
    EXPECT_EQ(TUiDriver::SelectedRows(window.WordListHandle()), std::vector<int>{0});
    ui.Keys(L"Ctrl+Right Down Ctrl+Right");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), (Rows{L"NASA", L"teh", L"wrod"}));
    EXPECT_EQ(TUiDriver::SelectedRows(window.ExcludedListBox()), std::vector<int>{0});
    EXPECT_EQ(TUiDriver::Enabled(window.AcceptButton()), true);
    test::CancelDiscardingChanges(ui);
  });
  EXPECT_EQ(result, mrCancel);
}

// Into the excluded list by its label's accelerator; Ctrl+Left moves its selection back,
// Ctrl+Shift+Left all of it.
TEST_F(ReviewWindowTest, InTheFalseAlarmsCtrlLeftMovesBack) {
  TReviewWindow& window = Open(wmDiscard);
  const int result = TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Keys(L"Ctrl+Right Ctrl+Right Down Ctrl+Right");
    ASSERT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), (Rows{L"NASA", L"teh", L"wrod"}));
    ui.Keys(L"Alt+F");
    EXPECT_EQ(ui.Focus(), window.ExcludedListBox());
    ui.Keys(L"Home Ctrl+Left");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), (Rows{L"teh", L"wrod"}));
    EXPECT_EQ(ui.Focus(), window.ExcludedListBox());
    ui.Keys(L"Ctrl+Shift+Left");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()).empty(), true);
    EXPECT_EQ(TUiDriver::Enabled(window.AcceptButton()), false);
    EXPECT_EQ(TUiDriver::ListRows(window.WordListHandle()).size(), 5u);
    ui.Keys(L"Esc");
  });
  EXPECT_EQ(result, mrCancel);
}

// Everything right at once, then OK.
TEST_F(ReviewWindowTest, CtrlShiftRightMovesEveryWordAndOkKeepsTheMove) {
  TReviewWindow& window = Open(wmDiscard);
  const int result = TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Keys(L"Ctrl+Shift+Right");
    EXPECT_EQ(TUiDriver::ListRows(window.WordListHandle()).empty(), true);
    EXPECT_EQ(TUiDriver::Enabled(window.DiscardButton()), false);
    ui.Keys(L"Enter");
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(dialog_->Excluded().Count(), 5);
}

TEST_F(ReviewWindowTest, DoubleClicksMoveAWordAcrossAndBack) {
  TReviewWindow& window = Open(wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(window.WordListHandle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    ui.ClickAt(window.WordListHandle(), POINT{row.left + 10, (row.top + row.bottom) / 2},
               host::TMouseButton::Left, true);
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"wrod"});
    const int itemHeight =
        static_cast<int>(SendMessageW(window.ExcludedListBox(), LB_GETITEMHEIGHT, 0, 0));
    // Below the last entry nothing moves.
    ui.ClickAt(window.ExcludedListBox(), POINT{10, itemHeight * 3}, host::TMouseButton::Left, true);
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"wrod"});
    ui.ClickAt(window.ExcludedListBox(), POINT{10, itemHeight / 2}, host::TMouseButton::Left, true);
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()).empty(), true);
    EXPECT_EQ(TUiDriver::ListRows(window.WordListHandle()).size(), 5u);
    ui.Keys(L"Esc");
  });
}

TEST_F(ReviewWindowTest, ChangingTheModeSwapsListsAndCaptions) {
  TReviewWindow& window = Open(wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Keys(L"Ctrl+Right");  // teh is a false alarm
    ui.Keys(L"Ctrl+M");
    EXPECT_EQ(TUiDriver::Text(window.ExcludedLabel()), L"Real &Misspellings");
    // Still meaning the same: every word but teh is a misspelling now on the right.
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()),
              (Rows{L"etc.", L"NASA", L"wrod", L"zulu"}));
    EXPECT_EQ(TUiDriver::ListRows(window.WordListHandle()), Rows{L"teh"});
    // The class commands of the left list are not offered in this mode.
    ui.Click(window.DiscardMenuButton());
    EXPECT_EQ(MenuCaptions(ui), (Rows{L"Selected Words", L"All Words"}));
    ui.Keys(L"Esc");
    ui.Click(window.AcceptMenuButton());
    const Rows accept = MenuCaptions(ui);
    ui.Keys(L"Esc");
    ASSERT_EQ(accept.size(), 6u);
    EXPECT_EQ(accept[0], L"Selected Words");
    EXPECT_EQ(accept[3], L"UPPERCASE Words");
    // A large font in a window at its narrowest needs the short caption: the right-hand
    // list grows with the font only as far as a quarter of the panel.
    SetWindowPos(ui.Form(), nullptr, 0, 0, window.Scale(540), window.Scale(420),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ui.WaitIdle();
    ui.Keys(L"Ctrl+B Ctrl+B Ctrl+B Ctrl+B Ctrl+B Ctrl+B");
    EXPECT_EQ(TUiDriver::Text(window.ExcludedLabel()), L"&Misspellings");
    test::CancelDiscardingChanges(ui);
  });
  EXPECT_EQ(window.FontSize(), kReviewFontSizeMax);
  EXPECT_FALSE(window.Action(acLayoutIncFontSize)->Enabled());
  EXPECT_TRUE(window.Action(acLayoutDecFontSize)->Enabled());
  EXPECT_EQ(dialog_->WorkingMode(), wmAccept);
}

TEST_F(ReviewWindowTest, TheArrowMenusMoveWordsByClass) {
  TReviewWindow& window = Open(wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Click(window.DiscardMenuButton());
    const Rows items = MenuCaptions(ui);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[3], L"UPPERCASE Words");
    // The menu opens below the arrow button: Down to its first item, then on to the
    // fifth (separators are skipped): "Abbreviations".
    ui.Keys(L"Down Down Down Down Down Enter");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"etc."});
    ui.Click(window.DiscardMenuButton());
    ui.Keys(L"Down Down Down Enter");  // UPPERCASE Words
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), (Rows{L"etc.", L"NASA"}));
    test::CancelDiscardingChanges(ui);
  });
}

TEST_F(ReviewWindowTest, ListPopupsOfferOnlyCommandsThatWork) {
  TReviewWindow& window = Open(wmDiscard);
  std::vector<host::TMenuEntry> wordList, excluded;
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.RightClick(window.WordListHandle());
    wordList = ui.OpenMenu();
    ui.Keys(L"Esc");
    ui.Keys(L"Ctrl+Right Alt+F Shift+F10");
    excluded = ui.OpenMenu();
    ui.Keys(L"Esc");
    test::CancelDiscardingChanges(ui);
  });
  // The test's addendum list is empty, so no "Add to addendum: " item is inserted.
  const auto texts = [](const std::vector<host::TMenuEntry>& aMenu) {
    Rows rows;
    for (const host::TMenuEntry& entry : aMenu)
      rows.push_back(entry.Text);
    return rows;
  };
  EXPECT_EQ(texts(wordList),
            (Rows{L"Selected Words\tCtrl+Right", L"All Words\tCtrl+Shift+Right", L"Discard", L"-",
                  L"Previous Instance\tCtrl+Down", L"Next Instance\tCtrl+Up", L"-", L"Export",
                  L"Settings", L"-", L"Manage Addendums..."}));
  EXPECT_EQ(texts(excluded),
            (Rows{L"Selected Words\tCtrl+Left", L"All Words\tCtrl+Shift+Left", L"Accept", L"-",
                  L"Previous Instance\tCtrl+Down", L"Next Instance\tCtrl+Up", L"-", L"Export",
                  L"Settings", L"-", L"Manage Addendums..."}));
  ASSERT_EQ(excluded.size(), 11u);
  EXPECT_TRUE(excluded[0].Enabled);  // the moved word is selected on the right
}

TEST_F(ReviewWindowTest, OnlyAReturnFromThePluginsOwnWindowResetsTheFont) {
  TReviewWindow& window = Open(wmDiscard);
  int fontAfterSwitch = 0;
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Keys(L"Ctrl+B Down Down");
    // Away to another program's window and back, as Alt+Tab does.
    const HWND other = CreateWindowExW(0, L"STATIC", L"elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                       0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    for (int i = 0; i < 20; ++i) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
      Sleep(10);
    }
    SetForegroundWindow(ui.Form());
    DestroyWindow(other);
    ui.WaitIdle();
    EXPECT_EQ(ui.ActiveWindow(), ui.Form());
    EXPECT_EQ(TUiDriver::SelectedRows(window.WordListHandle()), std::vector<int>{2});
    fontAfterSwitch = window.FontSize();
    // The about box over the dialog: closing it sets the font size again; the selection
    // the user made stays as it is.
    // The box runs a loop of its own, so the dialog's idle count stands still meanwhile.
    const auto waitFor = [](const std::function<bool()>& aDone) {
      for (int i = 0; i < 300 && !aDone(); ++i)
        Sleep(10);
      return aDone();
    };
    ui.Click(window.AboutButtonHandle());
    ASSERT_TRUE(waitFor([&] { return ui.ActiveWindow() != ui.Form(); }));
    host::SendKeyChord(*host::ParseKeyChord(L"Enter"));
    ASSERT_TRUE(waitFor([&] { return ui.ActiveWindow() == ui.Form(); }));
    ui.WaitIdle();
    EXPECT_EQ(TUiDriver::SelectedRows(window.WordListHandle()), std::vector<int>{2});
    ui.Keys(L"Esc");
  });
  EXPECT_EQ(fontAfterSwitch, kReviewFontSizeAtActivation + 1);
  EXPECT_EQ(window.FontSize(), kReviewFontSizeAtActivation);
}

}  // namespace
}  // namespace qv::forms
