// What the review window paints, compared pixel by pixel with the same controls painted from
// scratch after each change that could leave pieces of an earlier picture behind, and the
// widths that must hold their texts at every font size. Real windows and real input.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/win32_ui/ui_driver.h"
#include "tests/unit/ui/review_window_fixture.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/instance_view.h"
#include "ui/win32/options_frame.h"
#include "ui/win32/review_window.h"

namespace qv::forms {
namespace {

using test::TUiDriver;

// "teh" twelve times, the others fewer: a count of two digits after one of one.
std::vector<std::u16string> Targets() {
  std::vector<std::u16string> targets;
  for (int i = 0; i < 12; ++i)
    targets.push_back(u"teh wrod");
  targets.push_back(u"zulu");
  for (int i = 0; i < 3; ++i)
    targets.push_back(u"NASA");
  return targets;
}

HFONT FontOf(HWND aWindow) {
  return reinterpret_cast<HFONT>(SendMessageW(aWindow, WM_GETFONT, 0, 0));
}

// The width the window's text takes in the window's own font.
int TextWidth(HWND aWindow, const std::wstring& aText) {
  return MeasureText(FontOf(aWindow), aText).cx;
}

int ClientWidth(HWND aWindow) {
  RECT client{};
  GetClientRect(aWindow, &client);
  return client.right;
}

class ReviewPaintTest : public test::ReviewWindowFixture {};

TEST_F(ReviewPaintTest, TheModeLabelIsPaintedWholeAfterEveryChangeOfMode) {
  TReviewWindow& window = Open(Targets(), wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    EXPECT_TRUE(ui.PaintedAsRepainted(window.ExcludedLabel(), "mode-label-opened"));
    for (const char* name : {"mode-label-after-one-change", "mode-label-after-two-changes"}) {
      ui.Keys(L"Ctrl+M");
      EXPECT_TRUE(ui.PaintedAsRepainted(window.ExcludedLabel(), name));
    }
    // The short caption of a large font, and back.
    ui.Keys(L"Ctrl+B Ctrl+B Ctrl+B Ctrl+B");
    EXPECT_TRUE(ui.PaintedAsRepainted(window.ExcludedLabel(), "mode-label-at-14"));
    ui.Keys(L"Ctrl+M");
    EXPECT_TRUE(ui.PaintedAsRepainted(window.ExcludedLabel(), "mode-label-at-14-changed"));
    test::CancelDiscardingChanges(ui);  // the mode was changed
  });
}

TEST_F(ReviewPaintTest, TheInstanceCountIsPaintedWholeWhenItGainsOrLosesDigits) {
  TReviewWindow& window = Open(Targets(), wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    const HWND count = window.InstanceView().SegmentCountLabel();
    // The False Alarms mode opens on the most frequent word: "of 0" became "of 12".
    EXPECT_EQ(TUiDriver::Text(count), L"of 12");
    EXPECT_TRUE(ui.PaintedAsRepainted(count, "count-first-view"));
    ui.Keys(L"End");  // a word of one instance
    EXPECT_EQ(TUiDriver::Text(count), L"of 1");
    EXPECT_TRUE(ui.PaintedAsRepainted(count, "count-fewer-digits"));
    ui.Keys(L"Home");
    EXPECT_TRUE(ui.PaintedAsRepainted(count, "count-more-digits"));
    ui.Keys(L"Ctrl+B Ctrl+B");
    EXPECT_TRUE(ui.PaintedAsRepainted(count, "count-larger-font"));
    ui.Keys(L"Esc");
  });
}

TEST_F(ReviewPaintTest, TheExclusionsSummaryIsPaintedWholeAfterTheStripClosesOrApplies) {
  TReviewWindow& window = Open(Targets(), wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    const HWND summary = window.OptionsFrame().SettingsLabel();
    // Narrow enough that the summary ends in an ellipsis.
    SetWindowPos(ui.Form(), nullptr, 0, 0, window.Scale(560), window.Scale(420),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ui.WaitIdle();
    EXPECT_TRUE(ui.PaintedAsRepainted(summary, "summary-narrow"));
    ui.Keys(L"Alt+X");
    EXPECT_EQ(TUiDriver::Text(summary), L"Editing...");
    ui.Keys(L"Alt+U");  // the focus leaves the strip, which closes
    EXPECT_TRUE(ui.PaintedAsRepainted(summary, "summary-after-closing"));
    ui.Keys(L"Alt+X Alt+A");
    EXPECT_TRUE(ui.PaintedAsRepainted(summary, "summary-after-apply"));
    ui.Keys(L"Esc");
  });
}

TEST_F(ReviewPaintTest, RowsLeftByTheFocusOrTheSelectionArePaintedPlain) {
  TReviewWindow& window = Open(Targets(), wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    const HWND list = window.WordListHandle();
    ui.Keys(L"Down Down Up");
    EXPECT_TRUE(ui.PaintedAsRepainted(list, "rows-after-arrows"));
    ui.Keys(L"Shift+Down Shift+Down");
    EXPECT_TRUE(ui.PaintedAsRepainted(list, "rows-after-range"));
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    ui.ClickAt(list, POINT{row.left + 10, (row.top + row.bottom) / 2});
    EXPECT_TRUE(ui.PaintedAsRepainted(list, "rows-after-click"));
    ui.Keys(L"Ctrl+Right");
    EXPECT_TRUE(ui.PaintedAsRepainted(list, "rows-after-move"));
    ui.Keys(L"Alt+F");  // the focus to the other list: the selection turns grey
    EXPECT_TRUE(ui.PaintedAsRepainted(list, "rows-unfocused"));
    test::CancelDiscardingChanges(ui);  // a word was moved
  });
}

bool HasHorizontalScrollBar(HWND aWindow) {
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  return GetScrollBarInfo(aWindow, OBJID_HSCROLL, &bar) &&
         (bar.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)) == 0;
}

int ColumnsWidth(HWND aList) {
  int width = 0;
  for (int column = 0; column < 3; ++column)
    width += static_cast<int>(SendMessageW(aList, LVM_GETCOLUMNWIDTH, column, 0));
  return width;
}

// Rows that fill the list just past one page bring the vertical scroll bar, and the columns
// fit the width it leaves: no horizontal bar for a few pixels.
TEST_F(ReviewPaintTest, RowsJustPastOnePageOpenWithoutAHorizontalScrollBar) {
  const auto targets = [](int aWords) {
    std::vector<std::u16string> words;
    for (int i = 0; i < aWords; ++i)
      words.push_back(u"wrd" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                      std::u16string(1, static_cast<char16_t>(u'a' + i / 26)));
    return words;
  };
  int perPage = 0;
  TReviewWindow& first = Open(targets(3), wmDiscard);
  TUiDriver::RunModal(first, [&](TUiDriver& ui) {
    perPage = static_cast<int>(SendMessageW(first.WordListHandle(), LVM_GETCOUNTPERPAGE, 0, 0));
    ui.Keys(L"Esc");
  });
  ASSERT_GT(perPage, 3);
  for (const int extra : {1, 2}) {
    SCOPED_TRACE(std::to_string(perPage + extra) + " rows");
    view_.DestroyReviewWindow();  // before the review it shows is replaced
    TReviewWindow& window = Open(targets(perPage + extra), wmDiscard);
    TUiDriver::RunModal(window, [&](TUiDriver& ui) {
      const HWND list = window.WordListHandle();
      EXPECT_FALSE(HasHorizontalScrollBar(list));
      EXPECT_EQ(ColumnsWidth(list), ClientWidth(list));
      EXPECT_TRUE(ui.PaintedAsRepainted(list, "rows-past-one-page"));
      ui.Keys(L"Esc");
    });
  }
}

// Each text of the window fits the control that shows it, at every font size.
TEST_F(ReviewPaintTest, TextsFitTheirControlsAtEveryFontSize) {
  // Rows enough for a vertical scroll bar at the larger sizes.
  std::vector<std::u16string> targets = Targets();
  for (int i = 0; i < 24; ++i)
    targets.push_back(u"qq" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
  TReviewWindow& window = Open(targets, wmDiscard);
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    const HWND list = window.WordListHandle();
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // The last of the twelve instances: two digits in the instance box.
    for (int step = 0; step < 11; ++step)
      ui.Keys(L"Ctrl+Up");
    EXPECT_EQ(TUiDriver::Text(window.InstanceView().CurrentSegmentEdit()), L"12");
    for (int size = 10; size <= 14; ++size) {
      SCOPED_TRACE("font size " + std::to_string(size));
      EXPECT_EQ(window.FontSize(), size);
      const int instances = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
      // The header caption and the focused row's "12 of 12" with their margins.
      EXPECT_GE(instances, TextWidth(header, L"Instances") + window.Scale(12));
      EXPECT_GE(instances, TextWidth(list, L"12 of 12") + window.Scale(8));
      // The columns fill the list's width as its scroll bars leave it.
      EXPECT_EQ(ColumnsWidth(list), ClientWidth(list));
      EXPECT_FALSE(HasHorizontalScrollBar(list));
      // "About..." and the other buttons hold their captions.
      for (HWND button :
           {window.OkButton(), window.CancelButtonHandle(), window.AboutButtonHandle()}) {
        EXPECT_GE(ClientWidth(button), TextWidth(button, TUiDriver::Text(button)) + window.Scale(8))
            << std::string(TUiDriver::Text(button).begin(), TUiDriver::Text(button).end());
      }
      // The instance number in its box, beside its up-down.
      const HWND edit = window.InstanceView().CurrentSegmentEdit();
      const DWORD margins = static_cast<DWORD>(SendMessageW(edit, EM_GETMARGINS, 0, 0));
      EXPECT_GE(ClientWidth(edit),
                TextWidth(edit, L"12") + LOWORD(margins) + HIWORD(margins) + window.Scale(2));
      // Neither end of the number is scrolled or cut out of sight.
      const std::wstring number = TUiDriver::Text(edit);
      ASSERT_FALSE(number.empty());
      const auto first = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, 0, 0));
      const auto last =
          static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, number.size() - 1, 0));
      EXPECT_GE(static_cast<short>(LOWORD(first)), 0);
      EXPECT_LE(
          static_cast<short>(LOWORD(last)) + TextWidth(edit, number.substr(number.size() - 1)),
          ClientWidth(edit));
      // The count beside it.
      const HWND count = window.InstanceView().SegmentCountLabel();
      EXPECT_GE(ClientWidth(count), TextWidth(count, TUiDriver::Text(count)));
      if (size < 14)
        ui.Keys(L"Ctrl+B");
    }
    ui.Keys(L"Esc");
  });
}

}  // namespace
}  // namespace qv::forms
