// The exclusion options strip in the real review window, driven with real keyboard and
// mouse input: the keyboard route to the toggle, the layout it expands to and collapses
// back from, Apply's re-check, and the focus that leaves it. The same program runs once
// on a system that reports Windows 2000, where the toggle has no arrow glyphs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/win32_ui/ui_driver.h"
#include "tests/unit/ui/review_window_fixture.h"
#include "ui/progress_dialog.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/options_frame.h"
#include "ui/win32/review_window.h"
#include "ui/win32/word_list_view.h"

namespace qv::forms {
namespace {

using test::TUiDriver;

#ifdef QV_TEST_WINDOWS_2000
const std::wstring kCollapsedCaption = L"E&xclusions v";
const std::wstring kExpandedCaption = L"E&xclusions ^";
#else
const std::wstring kCollapsedCaption = L"E&xclusions \u25BC";
const std::wstring kExpandedCaption = L"E&xclusions \u25B2";
#endif

const std::wstring kDefaultSummary =
    L"Currently Excluding: Words with numbers, Mixed case words in source, Segments with "
    L"source=target";

SIZE SizeOf(HWND aWindow) {
  const RECT bounds = TUiDriver::Bounds(aWindow);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

bool SameSize(SIZE aLeft, SIZE aRight) {
  return aLeft.cx == aRight.cx && aLeft.cy == aRight.cy;
}

bool Checked(HWND aBox) {
  return TUiDriver::CheckState(aBox) == BST_CHECKED;
}

// The reading once the input before it has been handled to the end: the driver's idle wait
// can end between the keys of a chord on a loaded machine, so a reading that is not yet
// what the test expects is taken again for up to two seconds.
template <typename Read, typename Value>
auto SettledReading(const Read& aRead, const Value& aExpected) -> decltype(aRead()) {
  const DWORD start = GetTickCount();
  auto value = aRead();
  while (!(value == aExpected) && GetTickCount() - start < 2000) {
    Sleep(10);
    value = aRead();
  }
  return value;
}

#define EXPECT_SETTLES_TO(reading, expected)                              \
  do {                                                                    \
    const auto wanted = (expected);                                       \
    EXPECT_EQ(SettledReading([&] { return (reading); }, wanted), wanted); \
  } while (false)

class OptionsFrameWindowTest : public test::ReviewWindowFixture {
 protected:
  TReviewWindow& Open() {
    return ReviewWindowFixture::Open({u"teh NASA wrod", u"etc. zulu"}, wmDiscard);
  }
  // Opens the window and runs aBody in it; then Esc must cancel it with nothing applied
  // (an Esc in the open frame closes the frame first).
  void RunThenCancel(const std::function<void(TUiDriver&, TReviewWindow&, TOptionsFrame&)>& aBody) {
    TReviewWindow& window = Open();
    TOptionsFrame& frame = window.OptionsFrame();
    const int checksBefore = speller_->FCheckCount;
    const int result = TUiDriver::RunModal(window, [&](TUiDriver& ui) {
      aBody(ui, window, frame);
      if (TUiDriver::Visible(frame.MainPanel())) {
        ui.Keys(L"Esc");
        EXPECT_FALSE(TUiDriver::Visible(frame.MainPanel()));
      }
      ui.Keys(L"Esc");
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(speller_->FCheckCount, checksBefore);
  }
};

TEST_F(OptionsFrameWindowTest, CollapsedTheFrameIsOneRowAboveTheLists) {
  RunThenCancel([&](TUiDriver& ui, TReviewWindow& window, TOptionsFrame& frame) {
    const HWND toggle = frame.ExpandButton();
    EXPECT_EQ(TUiDriver::Text(toggle), kCollapsedCaption);
    EXPECT_EQ(TUiDriver::Text(frame.SettingsLabel()), kDefaultSummary);
    EXPECT_FALSE(TUiDriver::Visible(frame.MainPanel()));
    const SIZE collapsed = SizeOf(frame.Handle());
    // One row, as high as the toggle and a pixel; the lists' labels sit below it.
    EXPECT_EQ(collapsed.cy, SizeOf(toggle).cy + 1);
    EXPECT_GE(TUiDriver::Bounds(window.WordListLabel()).top,
              TUiDriver::Bounds(frame.Handle()).bottom);
    EXPECT_EQ(ui.Focus(), window.WordListHandle());
  });
}

TEST_F(OptionsFrameWindowTest, AltXExpandsOverTheListsWithApplyAndDefaultsBelowTheBoxes) {
  RunThenCancel([&](TUiDriver& ui, TReviewWindow&, TOptionsFrame& frame) {
    const HWND toggle = frame.ExpandButton();
    ui.Keys(L"Alt+X");
    // The focus is in the frame, so the idle update leaves it open.
    EXPECT_SETTLES_TO(ui.Focus(), frame.CheckBox(CQvsoExcludeWordsWithNumbers));
    EXPECT_SETTLES_TO(TUiDriver::Text(frame.SettingsLabel()), std::wstring(L"Editing..."));
    EXPECT_EQ(TUiDriver::Text(toggle), kExpandedCaption);
    EXPECT_TRUE(TUiDriver::Visible(frame.CheckBox(CQvsoExcludeWordsWithNumbers)));
    const SIZE expanded = SizeOf(frame.Handle());
    EXPECT_EQ(expanded.cx, 4 * SizeOf(toggle).cx + 16);
    // Apply and Defaults stand inside the frame, below the group of boxes; the design
    // offsets follow the window's resolution.
    const RECT group = TUiDriver::Bounds(frame.ExcludeGroupBox());
    const int dpi = WindowDpi(frame.Handle());
    if (const char* expected = std::getenv("QV_EXPECT_DPI")) {  // the run in the 144-DPI prefix
      EXPECT_EQ(dpi, std::atoi(expected));
    }
    EXPECT_EQ(group.left, MulDiv(8, dpi, 96));
    const RECT defaults = TUiDriver::Bounds(frame.DefaultsButton());
    EXPECT_GT(TUiDriver::Bounds(frame.ApplyButton()).top, group.bottom);
    EXPECT_LE(defaults.right, expanded.cx);
    EXPECT_LT(defaults.bottom + SizeOf(toggle).cy, expanded.cy);
    EXPECT_FALSE(TUiDriver::Enabled(frame.DefaultsButton()));
  });
}

// "Words in UPPERCASE" takes its source-match variant along and disables it; the keyboard
// works inside the frame.
TEST_F(OptionsFrameWindowTest, UppercaseTakesItsSourceMatchVariantAlong) {
  RunThenCancel([&](TUiDriver& ui, TReviewWindow&, TOptionsFrame& frame) {
    ui.Keys(L"Alt+X");
    EXPECT_SETTLES_TO(ui.Focus(), frame.CheckBox(CQvsoExcludeWordsWithNumbers));
    const HWND upper = frame.CheckBox(CQvsoExcludeUppercaseWords);
    const HWND upperInSource = frame.CheckBox(CQvsoExcludeUppercaseWordsInSource);
    ui.Click(upper);
    EXPECT_SETTLES_TO(TUiDriver::Enabled(upperInSource), false);
    EXPECT_SETTLES_TO(TUiDriver::Enabled(frame.DefaultsButton()), true);
    EXPECT_TRUE(Checked(upper));
    EXPECT_TRUE(Checked(upperInSource));
    // Space on the focused box unchecks both again.
    ui.Keys(L"Space");
    EXPECT_SETTLES_TO(TUiDriver::Enabled(upperInSource), true);
    EXPECT_FALSE(Checked(upper));
    EXPECT_FALSE(Checked(upperInSource));
    ui.Keys(L"Space");
    EXPECT_SETTLES_TO(Checked(upperInSource), true);
  });
}

// Alt+A applies: collapsed at its old size, summary, one re-check, the word list focused;
// OK hands the applied options back with the review's other settings.
TEST_F(OptionsFrameWindowTest, AltAAppliesTheBoxesAndRechecksOnce) {
  TReviewWindow& window = Open();
  TOptionsFrame& frame = window.OptionsFrame();
  const int checksBefore = speller_->FCheckCount;
  const int result = TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    const HWND toggle = frame.ExpandButton();
    const SIZE collapsed = SizeOf(frame.Handle());
    ui.Keys(L"Alt+X");
    EXPECT_SETTLES_TO(ui.Focus(), frame.CheckBox(CQvsoExcludeWordsWithNumbers));
    ui.Click(frame.CheckBox(CQvsoExcludeUppercaseWords));
    EXPECT_SETTLES_TO(Checked(frame.CheckBox(CQvsoExcludeUppercaseWordsInSource)), true);
    ui.Click(frame.CheckBox(CQvsoExcludeWordsWithNumbers));
    EXPECT_SETTLES_TO(Checked(frame.CheckBox(CQvsoExcludeWordsWithNumbers)), false);
    EXPECT_EQ(speller_->FCheckCount, checksBefore);

    ui.Keys(L"Alt+A");
    EXPECT_SETTLES_TO(ui.Focus(), window.WordListHandle());
    EXPECT_FALSE(TUiDriver::Visible(frame.MainPanel()));
    EXPECT_TRUE(SameSize(SizeOf(frame.Handle()), collapsed));
    EXPECT_EQ(TUiDriver::Text(toggle), kCollapsedCaption);
    EXPECT_SETTLES_TO(TUiDriver::Text(frame.SettingsLabel()),
                      std::wstring(L"Currently Excluding: Mixed case words in source, Segments "
                                   L"with source=target, UPPERCASE words"));
    EXPECT_EQ(speller_->FCheckCount, checksBefore + 2);  // both segments once
    EXPECT_EQ(speller_->FLastOptions,
              (TQVSpellerOptions{CQvsoExcludeMixedCase, CQvsoExcludeSegmentsWithSimilarSource,
                                 CQvsoExcludeUppercaseWords, CQvsoExcludeUppercaseWordsInSource}));
    ui.Keys(L"Enter");
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_TRUE(dialog_->Options().Speller.Contains(CQvsoExcludeUppercaseWords));
}

// The toggle closes the frame with the edit kept for next time; the mouse reaches it too.
TEST_F(OptionsFrameWindowTest, TheToggleKeepsTheEditForNextTime) {
  RunThenCancel([&](TUiDriver& ui, TReviewWindow&, TOptionsFrame& frame) {
    const HWND abbreviations = frame.CheckBox(CQvsoExcludeAbbreviations);
    const SIZE collapsed = SizeOf(frame.Handle());
    ui.Click(frame.ExpandButton());
    EXPECT_SETTLES_TO(ui.Focus(), frame.CheckBox(CQvsoExcludeWordsWithNumbers));
    EXPECT_TRUE(TUiDriver::Visible(frame.MainPanel()));
    ui.Click(abbreviations);
    EXPECT_SETTLES_TO(Checked(abbreviations), true);

    ui.Keys(L"Alt+X");
    EXPECT_SETTLES_TO(TUiDriver::Text(frame.SettingsLabel()), kDefaultSummary);
    EXPECT_SETTLES_TO(SameSize(SizeOf(frame.Handle()), collapsed), true);
    EXPECT_FALSE(TUiDriver::Visible(frame.MainPanel()));
    ui.Keys(L"Alt+X");
    EXPECT_SETTLES_TO(TUiDriver::Visible(frame.MainPanel()), true);
    EXPECT_TRUE(Checked(abbreviations));
  });
}

// Defaults shows the default set and focuses the first box; nothing is applied.
TEST_F(OptionsFrameWindowTest, DefaultsShowsTheDefaultSetAndFocusesTheFirstBox) {
  RunThenCancel([&](TUiDriver& ui, TReviewWindow&, TOptionsFrame& frame) {
    const HWND abbreviations = frame.CheckBox(CQvsoExcludeAbbreviations);
    ui.Keys(L"Alt+X");
    EXPECT_SETTLES_TO(TUiDriver::Visible(frame.MainPanel()), true);
    ui.Click(abbreviations);
    EXPECT_SETTLES_TO(Checked(abbreviations), true);
    ui.Keys(L"Alt+D");
    EXPECT_SETTLES_TO(Checked(abbreviations), false);
    EXPECT_SETTLES_TO(TUiDriver::Enabled(frame.DefaultsButton()), false);
    EXPECT_EQ(ui.Focus(), frame.CheckBox(CQvsoExcludeWordsWithNumbers));
    EXPECT_TRUE(TUiDriver::Visible(frame.MainPanel()));
  });
}

// A larger font while open: still open at its new size, and it closes to the new row. Then
// clicking the word list (below the open frame) moves the focus out: the edit is undone and
// the frame closes.
TEST_F(OptionsFrameWindowTest, FocusLeavingUndoesTheEditAndClosesToTheRowOfTheFont) {
  RunThenCancel([&](TUiDriver& ui, TReviewWindow& window, TOptionsFrame& frame) {
    const HWND abbreviations = frame.CheckBox(CQvsoExcludeAbbreviations);
    const SIZE collapsed = SizeOf(frame.Handle());
    ui.Keys(L"Alt+X");
    EXPECT_SETTLES_TO(TUiDriver::Visible(frame.MainPanel()), true);
    ui.Click(abbreviations);
    EXPECT_SETTLES_TO(Checked(abbreviations), true);
    const SIZE toggleBefore = SizeOf(frame.ExpandButton());
    ui.Keys(L"Ctrl+B Ctrl+B");
    EXPECT_SETTLES_TO(SizeOf(frame.ExpandButton()).cy > toggleBefore.cy, true);
    EXPECT_SETTLES_TO(SizeOf(frame.Handle()).cx, 4 * SizeOf(frame.ExpandButton()).cx + 16);
    EXPECT_TRUE(TUiDriver::Visible(frame.MainPanel()));

    const RECT list = TUiDriver::Bounds(window.WordListHandle());
    ui.ClickAt(window.WordListHandle(),
               POINT{(list.right - list.left) / 2, list.bottom - list.top - 12});
    EXPECT_SETTLES_TO(TUiDriver::Visible(frame.MainPanel()), false);
    EXPECT_SETTLES_TO(TUiDriver::Text(frame.SettingsLabel()), kDefaultSummary);
    EXPECT_FALSE(Checked(abbreviations));
    const SIZE row = SizeOf(frame.Handle());
    EXPECT_EQ(row.cy, SizeOf(frame.ExpandButton()).cy + 1);
    EXPECT_GT(row.cy, collapsed.cy);
    EXPECT_GE(TUiDriver::Bounds(window.WordListLabel()).top,
              TUiDriver::Bounds(frame.Handle()).bottom);
  });
}

}  // namespace
}  // namespace qv::forms
