// What a click or a keystroke does to the review window's selection, focus and decisions:
// the real window over a fake speller, driven with real input from a second thread.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "speller/addendum_files_list.h"
#include "tests/support/temp_files.h"
#include "tests/support/win32_ui/ui_driver.h"
#include "tests/unit/ui/review_window_fixture.h"
#include "ui/review_dialog_font.h"
#include "ui/review_layout.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/instance_view.h"
#include "ui/win32/options_frame.h"
#include "ui/win32/review_window.h"

namespace qv::forms {
namespace {

using Rows = std::vector<std::wstring>;
using test::TUiDriver;

// counts: teh 3, wrod 2, NASA 1, etc. 1, zulu 1; the discard mode puts teh and wrod first.
const std::vector<std::u16string> kTargets = {u"teh wrod teh", u"teh NASA wrod", u"etc. zulu"};

// Another window of the form's thread (a box, a dialog) is active.
bool OtherWindowActive(const TUiDriver& aUi) {
  const HWND active = aUi.ActiveWindow();
  return active != nullptr && active != aUi.Form();
}

BOOL CALLBACK CollectMenu(HWND aWindow, LPARAM aMenus) {
  wchar_t name[16] = {};
  GetClassNameW(aWindow, name, 16);
  if (std::wstring(name) != L"#32768" || !IsWindowVisible(aWindow))
    return TRUE;
  constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(aWindow, kGetMenuHandle, 0, 0));
  Rows items;
  for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    items.emplace_back(text);
  }
  reinterpret_cast<std::vector<Rows>*>(aMenus)->push_back(items);
  return TRUE;
}

// Every menu open on the thread (a popup and the submenus opened from it), item texts.
std::vector<Rows> OpenMenus(DWORD aThread) {
  std::vector<Rows> menus;
  EnumThreadWindows(aThread, &CollectMenu, reinterpret_cast<LPARAM>(&menus));
  return menus;
}

class ReviewBehaviourTest : public test::ReviewWindowFixture {
 protected:
  TReviewWindow& Open(TWorkingMode aMode) { return ReviewWindowFixture::Open(kTargets, aMode); }

  // The about box over the dialog, closed with Enter; the dialog is active again after.
  static void AboutAndBack(TUiDriver& aUi, TReviewWindow& aWindow) {
    aUi.Click(aWindow.AboutButtonHandle());
    ASSERT_TRUE(test::WaitFor([&] { return OtherWindowActive(aUi); }));
    host::SendKeyChord(*host::ParseKeyChord(L"Enter"));
    ASSERT_TRUE(test::WaitFor([&] { return aUi.ActiveWindow() == aUi.Form(); }));
    aUi.WaitIdle();
  }
};

// "wrod" chosen, About, OK, Ctrl+Right: only "wrod" moves. The return from the about box
// keeps the selection (no row 0 added to it) and the keyboard in the list.
TEST_F(ReviewBehaviourTest, AReturnFromTheAboutBoxKeepsSelectionAndFocus) {
  TReviewWindow& window = Open(wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Keys(L"Down");
    ASSERT_EQ(TUiDriver::SelectedRows(window.WordListHandle()), std::vector<int>{1});
    AboutAndBack(ui, window);
    EXPECT_EQ(TUiDriver::SelectedRows(window.WordListHandle()), std::vector<int>{1});
    EXPECT_EQ(ui.Focus(), window.WordListHandle());
    ui.Keys(L"Ctrl+Right");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"wrod"});

    // From the excluded list: it keeps its selection and gets the keyboard back.
    ui.Keys(L"Home Ctrl+Right Alt+F");
    ASSERT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), (Rows{L"teh", L"wrod"}));
    ui.Keys(L"End");
    AboutAndBack(ui, window);
    EXPECT_EQ(ui.Focus(), window.ExcludedListBox());
    EXPECT_EQ(TUiDriver::SelectedRows(window.ExcludedListBox()), std::vector<int>{1});
    ui.Keys(L"Ctrl+Left");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"teh"});
    ui.Keys(L"Enter");
  });
  EXPECT_EQ(window.FontSize(), kReviewFontSizeAtActivation);
}

// The same for the addendum manager, opened from the list's menu: back in the list with
// the selection the user made.
TEST_F(ReviewBehaviourTest, AReturnFromManageAddendumsKeepsSelectionAndFocus) {
  test::TTempFolder folder;
  TOsAddendumFilesList addendums(u"QuarvelQASpellerH_en_GB.", folder.Text());
  TReviewWindow& window = ReviewWindowFixture::Open(kTargets, wmDiscard, &addendums);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Keys(L"Down");
    ASSERT_EQ(TUiDriver::SelectedRows(window.WordListHandle()), std::vector<int>{1});
    // The list's menu; its last item is "Manage Addendums...".
    ui.Keys(L"Shift+F10 Up Enter");
    ASSERT_TRUE(test::WaitFor([&] { return OtherWindowActive(ui); }));
    host::SendKeyChord(*host::ParseKeyChord(L"Esc"));
    ASSERT_TRUE(test::WaitFor([&] { return ui.ActiveWindow() == ui.Form(); }));
    ui.WaitIdle();
    EXPECT_EQ(TUiDriver::SelectedRows(window.WordListHandle()), std::vector<int>{1});
    EXPECT_EQ(ui.Focus(), window.WordListHandle());
    ui.Keys(L"Ctrl+Right");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"wrod"});
    ui.Keys(L"Enter");
  });
}

// A double click on the empty space below the rows hits no word: nothing moves.
TEST_F(ReviewBehaviourTest, ADoubleClickBelowTheRowsMovesNothing) {
  TReviewWindow& window = Open(wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    RECT last{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(window.WordListHandle(), LVM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&last));
    RECT client{};
    GetClientRect(window.WordListHandle(), &client);
    ASSERT_GT(client.bottom - last.bottom, 20);
    // Two clicks as a hand makes them: the window runs its idle update between the two.
    const POINT below{last.left + 10, (last.bottom + client.bottom) / 2};
    ui.ClickAt(window.WordListHandle(), below);
    POINT screen = below;
    ClientToScreen(window.WordListHandle(), &screen);
    host::SendMouseClick(screen);
    ui.WaitIdle();
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{});
    EXPECT_EQ(TUiDriver::ListRows(window.WordListHandle()).size(), 5u);
    // A double click on a row still moves its word.
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(window.WordListHandle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    ui.ClickAt(window.WordListHandle(), POINT{row.left + 10, (row.top + row.bottom) / 2},
               host::TMouseButton::Left, true);
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"wrod"});
    ui.Keys(L"Enter");
  });
}

// After moves, the excluded entry shown selected is the one its instance is shown of.
TEST_F(ReviewBehaviourTest, TheExcludedListPreviewsTheEntryItShowsSelected) {
  TReviewWindow& window = Open(wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    // teh goes right and becomes the excluded list's current entry; back in the word list,
    // the row after wrod (NASA, etc. or zulu, each with a segment of its own) goes too.
    ui.Keys(L"Ctrl+Right Alt+F Alt+U Down Ctrl+Right");
    const Rows excluded = TUiDriver::ListRows(window.ExcludedListBox());
    ASSERT_EQ(excluded.size(), 2u);
    const std::vector<int> selected = TUiDriver::SelectedRows(window.ExcludedListBox());
    ASSERT_EQ(selected.size(), 1u);
    const std::wstring moved = excluded[static_cast<std::size_t>(selected[0])];
    EXPECT_NE(moved, L"teh");
    EXPECT_NE(moved, L"wrod");
    ui.Keys(L"Alt+F");
    EXPECT_EQ(SendMessageW(window.ExcludedListBox(), LB_GETCARETINDEX, 0, 0), selected[0]);
    // Each of the three words has one segment of its own: its target shows which is shown.
    const std::wstring target = TUiDriver::Text(window.InstanceView().TargetSegmentEdit());
    EXPECT_NE(target.find(moved), std::wstring::npos)
        << "previewed: " << std::string(target.begin(), target.end());
    ui.Keys(L"Enter");
  });
}

// The ▼ buttons' menus, closed with Esc: the keyboard is back in the list that was active,
// and its shortcuts work.
TEST_F(ReviewBehaviourTest, ClosingAnArrowMenuGivesTheKeyboardBackToTheList) {
  TReviewWindow& window = Open(wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Click(window.DiscardMenuButton());
    ASSERT_FALSE(ui.OpenMenu().empty());
    ui.Keys(L"Esc");
    EXPECT_TRUE(ui.OpenMenu().empty());
    EXPECT_EQ(ui.Focus(), window.WordListHandle());
    ui.Keys(L"Ctrl+Right");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"teh"});

    ui.Keys(L"Alt+F");
    ui.Click(window.AcceptMenuButton());
    ASSERT_FALSE(ui.OpenMenu().empty());
    ui.Keys(L"Esc");
    EXPECT_EQ(ui.Focus(), window.ExcludedListBox());
    ui.Keys(L"Ctrl+Left");
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{});
    ui.Keys(L"Enter");
  });
}

// A right-click on a list opens the popup of that list with that list's shortcuts, even
// while the other list has the keyboard.
TEST_F(ReviewBehaviourTest, ARightClickBuildsThePopupOfTheListClicked) {
  TReviewWindow& window = Open(wmDiscard);
  std::vector<Rows> wordListMenus;
  std::vector<Rows> excludedMenus;
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Keys(L"Home Ctrl+Right Alt+F");
    ASSERT_EQ(ui.Focus(), window.ExcludedListBox());
    ui.RightClick(window.WordListHandle());
    // Down to "Export" (the sixth item past the separators) and into its submenu.
    ui.Keys(L"Down Down Down Down Down Down Right");
    wordListMenus = OpenMenus(ui.FormThread());
    ui.Keys(L"Esc Esc");
    EXPECT_TRUE(ui.OpenMenu().empty());
    EXPECT_EQ(ui.Focus(), window.WordListHandle());

    ui.RightClick(window.ExcludedListBox());
    ui.Keys(L"Down Down Down Down Down Down Right");
    excludedMenus = OpenMenus(ui.FormThread());
    ui.Keys(L"Esc Esc");
    EXPECT_EQ(ui.Focus(), window.ExcludedListBox());
    ui.Keys(L"Enter");
  });
  const Rows exportItems{L"Open in MS Word\tCtrl+W", L"Open in MS Excel\tCtrl+E", L"",
                         L"Copy to Clipboard\tCtrl+C"};
  const auto hasExport = [&](const std::vector<Rows>& aMenus) {
    for (const Rows& menu : aMenus) {
      if (menu == exportItems)
        return true;
    }
    return false;
  };
  const auto shown = [](const std::vector<Rows>& aMenus) {
    std::string text;
    for (const Rows& menu : aMenus) {
      for (const std::wstring& item : menu)
        text += std::string(item.begin(), item.end()) + "|";
      text += "\n";
    }
    return text;
  };
  EXPECT_TRUE(hasExport(wordListMenus)) << shown(wordListMenus);
  EXPECT_TRUE(hasExport(excludedMenus)) << shown(excludedMenus);
}

// The list opens sorted by count: a typed letter still finds a word, a typed digit a count.
TEST_F(ReviewBehaviourTest, TypingFindsAWordInTheCountSort) {
  TReviewWindow& window = Open(wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    const auto focusedWord = [&] {
      const std::vector<int> selected = TUiDriver::SelectedRows(window.WordListHandle());
      return selected.size() == 1
                 ? TUiDriver::ListRows(
                       window.WordListHandle())[static_cast<std::size_t>(selected[0])]
                 : std::wstring(L"(no single selection)");
    };
    ui.Type(L"z");
    EXPECT_EQ(focusedWord(), L"zulu");
    Sleep(1200);  // the list forgets what was typed after a pause
    ui.Type(L"2");
    EXPECT_EQ(focusedWord(), L"wrod");
    ui.Keys(L"Enter");
  });
}

// Esc and Enter in the open exclusions strip act on the strip and never end the review.
TEST_F(ReviewBehaviourTest, EscAndEnterInTheOpenStripActOnTheStrip) {
  TReviewWindow& window = Open(wmDiscard);
  TOptionsFrame& strip = window.OptionsFrame();
  const TQVSpellerOptions before = dialog_->Options().Speller;
  ASSERT_TRUE(before.Contains(CQvsoExcludeWordsWithNumbers));
  const int result = TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.Keys(L"Ctrl+Right");  // teh is a false alarm
    // Alt+X opens the strip on its first box; Space unchecks it; Esc undoes that.
    ui.Keys(L"Alt+X Space");
    ASSERT_TRUE(strip.Model().Expanded());
    ASSERT_EQ(TUiDriver::CheckState(strip.CheckBox(CQvsoExcludeWordsWithNumbers)), BST_UNCHECKED);
    ui.Keys(L"Esc");
    ASSERT_TRUE(TUiDriver::Visible(ui.Form()));
    EXPECT_FALSE(strip.Model().Expanded());
    EXPECT_EQ(TUiDriver::CheckState(strip.CheckBox(CQvsoExcludeWordsWithNumbers)), BST_CHECKED);
    EXPECT_EQ(ui.Focus(), window.WordListHandle());
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"teh"});

    // Enter applies the edit as Apply does: the review is checked again and goes on.
    ui.Keys(L"Alt+X Space Enter");
    ASSERT_TRUE(TUiDriver::Visible(ui.Form()));
    EXPECT_FALSE(strip.Model().Expanded());
    EXPECT_FALSE(dialog_->Options().Speller.Contains(CQvsoExcludeWordsWithNumbers));
    EXPECT_EQ(ui.Focus(), window.WordListHandle());
    // The decision made before stays through the re-check.
    EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"teh"});
    // Outside the strip Enter is OK again.
    ui.Keys(L"Enter");
  });
  EXPECT_EQ(result, mrOk);
}

// The text of a box's static controls, joined.
std::wstring BoxText(HWND aBox) {
  std::wstring text;
  for (HWND child = GetWindow(aBox, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (_wcsicmp(name, L"Static") == 0)
      text += TUiDriver::Text(child);
  }
  return text;
}

// Nothing changed: Esc and the close box close at once.
TEST_F(ReviewBehaviourTest, AReviewWithoutChangesClosesAtOnce) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "the close box" : "Esc");
    TReviewWindow& window = Open(wmDiscard);
    const int result = TUiDriver::RunModal(window, [&](TUiDriver& ui) {
      // Moved aside and back: nothing Cancel throws away.
      ui.Keys(L"Ctrl+Right Alt+F Ctrl+Left");
      if (closeBox)
        ui.Close();
      else
        ui.Keys(L"Esc");
      EXPECT_TRUE(test::WaitFor([&] { return !IsWindowVisible(ui.Form()); }));
    });
    EXPECT_EQ(result, mrCancel);
  }
}

// A move, then Esc: the question; No keeps the review as it was, Yes (to the Cancel button
// and to the close box) closes it as Cancel does.
TEST_F(ReviewBehaviourTest, CancellingAReviewWithChangesAsksFirst) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "the close box" : "the Cancel button");
    TReviewWindow& window = Open(wmDiscard);
    std::wstring question;
    const int result = TUiDriver::RunModal(window, [&](TUiDriver& ui) {
      ui.Keys(L"Ctrl+Right Esc");
      HWND box = nullptr;
      ASSERT_TRUE(test::WaitFor([&] { return (box = test::QuestionOver(ui)) != nullptr; }));
      question = BoxText(box);
      EXPECT_EQ(TUiDriver::Text(box), L"Ostrane Quarvel SpellChecker");
      host::SendKeyChord(*host::ParseKeyChord(L"n"));
      ASSERT_TRUE(test::WaitFor([&] { return ui.ActiveWindow() == ui.Form(); }));
      ui.WaitIdle();
      EXPECT_TRUE(TUiDriver::Visible(ui.Form()));
      EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), Rows{L"teh"});
      EXPECT_EQ(ui.Focus(), window.WordListHandle());
      // The next move works: the keyboard is where it was.
      ui.Keys(L"Ctrl+Right");
      EXPECT_EQ(TUiDriver::ListRows(window.ExcludedListBox()), (Rows{L"teh", L"wrod"}));
      if (closeBox)
        PostMessageW(ui.Form(), WM_CLOSE, 0, 0);
      else
        ui.Click(window.CancelButtonHandle());
      ASSERT_TRUE(test::WaitFor([&] { return test::QuestionOver(ui) != nullptr; }));
      host::SendKeyChord(*host::ParseKeyChord(L"y"));
      EXPECT_TRUE(test::WaitFor([&] { return !IsWindowVisible(ui.Form()); }));
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_NE(question.find(L"Discard the changes made in this review?"), std::wstring::npos);
  }
}

int ColumnWidth(const TReviewWindow& aWindow, int aColumn) {
  return static_cast<int>(SendMessageW(aWindow.WordListHandle(), LVM_GETCOLUMNWIDTH, aColumn, 0));
}

int HeightOf(HWND aWindow) {
  const RECT bounds = TUiDriver::Bounds(aWindow);
  return bounds.bottom - bounds.top;
}

// The layout the user leaves comes back in the next review: a column dragged wider, the
// splitter dragged up, the window moved and sized.
TEST_F(ReviewBehaviourTest, TheLayoutComesBackInTheNextReview) {
  TReviewWindow& first = Open(wmDiscard);
  const int scale = WindowDpi(first.Handle());
  const auto px = [scale](int a96) { return MulDiv(a96, scale, 96); };
  int wordWidth = 0;
  int segmentHeight = 0;
  RECT placed{};
  TUiDriver::RunModal(first, [&](TUiDriver& ui) {
    const auto header =
        reinterpret_cast<HWND>(SendMessageW(first.WordListHandle(), LVM_GETHEADER, 0, 0));
    const int divider = ColumnWidth(first, 0);
    const int middle = HeightOf(header) / 2;
    ui.Drag(header, POINT{divider - 1, middle}, POINT{divider + px(60), middle});
    wordWidth = ColumnWidth(first, 0);
    EXPECT_GT(wordWidth, divider + px(30));
    const int before = HeightOf(first.SegmentPanelHandle());
    const int across = (TUiDriver::Bounds(first.SplitterHandle()).right -
                        TUiDriver::Bounds(first.SplitterHandle()).left) /
                       2;
    ui.Drag(first.SplitterHandle(), POINT{across, 2}, POINT{across, 2 - px(40)});
    segmentHeight = HeightOf(first.SegmentPanelHandle());
    EXPECT_GT(segmentHeight, before + px(20));
    SetWindowPos(ui.Form(), nullptr, px(30), px(40), px(700), px(520),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ui.WaitIdle();
    GetWindowRect(ui.Form(), &placed);
    ui.Keys(L"Enter");
  });
  ASSERT_TRUE(ReadReviewLayout().has_value());

  TReviewWindow& second = Open(wmDiscard);
  TUiDriver::RunModal(second, [&](TUiDriver& ui) {
    EXPECT_EQ(ColumnWidth(second, 0), wordWidth);
    EXPECT_EQ(HeightOf(second.SegmentPanelHandle()), segmentHeight);
    RECT now{};
    GetWindowRect(ui.Form(), &now);
    EXPECT_TRUE(EqualRect(&now, &placed))
        << now.left << "," << now.top << " " << now.right << "," << now.bottom;
    ui.Keys(L"Enter");
  });
}

// A stored place off every monitor opens at the default place; the stored widths inside
// the window still count.
TEST_F(ReviewBehaviourTest, AStoredPlaceThatNoLongerFitsOpensAtTheDefault) {
  TReviewLayout stored;
  stored.Window = {5000, 4000, 800, 600};
  stored.SegmentPanelHeight = 160;
  stored.WordColumnWidth = 150;
  stored.InstancesColumnWidth = 80;
  stored.ExcludedListWidth = 210;
  WriteReviewLayout(stored);
  TReviewWindow& window = Open(wmDiscard);
  const auto px = [&](int a96) { return MulDiv(a96, WindowDpi(window.Handle()), 96); };
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    RECT now{};
    GetWindowRect(ui.Form(), &now);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(now.left, work.left);
    EXPECT_LE(now.right, work.right);
    EXPECT_LE(now.bottom, work.bottom);
    EXPECT_EQ(ColumnWidth(window, 0), px(150));
    EXPECT_EQ(HeightOf(window.SegmentPanelHandle()), px(160));
    const RECT excluded = TUiDriver::Bounds(window.ExcludedListBox());
    EXPECT_EQ(excluded.right - excluded.left, px(210));
    // The wider list took its room from the word list, not from the buttons beside it.
    EXPECT_LT(TUiDriver::Bounds(window.AcceptMenuButton()).right, excluded.left);
    EXPECT_LT(TUiDriver::Bounds(window.WordListHandle()).right,
              TUiDriver::Bounds(window.DiscardButton()).left);
    ui.Keys(L"Enter");
  });
}

}  // namespace
}  // namespace qv::forms
