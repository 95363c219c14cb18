// The real instance view under the virtual display: a host window plays the dialog's
// panel, the review model behind it is the fake speller's.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/unicode.h"
#include "tests/unit/ui/review_fixture.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/window.h"
#include "ui/win32/instance_view.h"
#include "ui/win32/message_pump.h"

namespace qv::test {
namespace {

using forms::TInstanceView;

// The panel the dialog would give: it forwards its children's commands and its size.
class THostPanel : public forms::TWindow {
 public:
  THostPanel() {
    forms::TWindowSpec settings;
    settings.ClassName = L"QvInstanceViewTestHost";
    settings.Caption = L"Instance view";
    settings.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    settings.ExStyle = WS_EX_CONTROLPARENT;
    settings.Bounds = {40, 40, 40 + 620, 40 + 240};
    CreateHandle(settings);
    font_ = forms::CreateFontByName(L"Tahoma", 8, 96);
    view_ = std::make_unique<TInstanceView>(Handle(), font_.get(), 96);
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
  }
  ~THostPanel() override {
    view_.reset();
    DestroyHandle();
  }

  TInstanceView& View() { return *view_; }
  // The client area gets the given height (the panel's own size in the dialog).
  void SetClientHeight(int aHeight) {
    RECT frame{0, 0, 600, aHeight};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
    SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  }

 protected:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override {
    if (aMessage == WM_COMMAND && view_ && view_->HandleCommand(aWParam, aLParam))
      return 0;
    if (aMessage == WM_SIZE && view_)
      view_->SegmentPanelResize();
    // The dialog manager moves the focus through the form, as the review form does.
    if (aMessage == WM_NEXTDLGCTL) {
      const HWND next = aLParam != 0 ? reinterpret_cast<HWND>(aWParam)
                                     : GetNextDlgTabItem(Handle(), GetFocus(), aWParam != 0);
      if (next != nullptr)
        SetFocus(next);
      return 0;
    }
    return TWindow::WindowProc(aMessage, aWParam, aLParam);
  }

 private:
  forms::UniqueFont font_;
  std::unique_ptr<TInstanceView> view_;
};

RECT BoundsInPanel(HWND aControl) {
  RECT bounds{};
  GetWindowRect(aControl, &bounds);
  MapWindowPoints(nullptr, GetParent(aControl), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

std::wstring Text(HWND aWindow) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(aWindow)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(aWindow, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The rich-text view's content as it counts positions (one CR per paragraph break).
std::u16string RichText(HWND aView) {
  GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
  const auto count = SendMessageW(aView, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
  std::u16string text(static_cast<std::size_t>(count) + 1, u'\0');
  GETTEXTEX get{static_cast<DWORD>(text.size() * sizeof(char16_t)), GT_DEFAULT, 1200, nullptr,
                nullptr};
  const auto got = SendMessageW(aView, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(got));
  return text;
}

std::u16string RangeText(HWND aView, LONG aStart, LONG aEnd) {
  std::u16string text(static_cast<std::size_t>(aEnd - aStart) + 1, u'\0');
  TEXTRANGEW range{{aStart, aEnd}, reinterpret_cast<wchar_t*>(text.data())};
  const auto got = SendMessageW(aView, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  text.resize(static_cast<std::size_t>(got));
  return text;
}

struct TRangeFormat {
  bool uniform;  // the whole range has one bold state and one colour
  bool bold;
  bool red;
};

TRangeFormat FormatOf(HWND aView, LONG aStart, LONG aEnd) {
  CHARRANGE range{aStart, aEnd};
  SendMessageW(aView, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(aView, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  const bool uniform = (format.dwMask & CFM_BOLD) != 0 && (format.dwMask & CFM_COLOR) != 0;
  const bool red = (format.dwEffects & CFE_AUTOCOLOR) == 0 && format.crTextColor == RGB(255, 0, 0);
  return {uniform, (format.dwEffects & CFE_BOLD) != 0, red};
}

std::int32_t UpDownPosition(HWND aUpDown) {
  BOOL failed = FALSE;
  return static_cast<std::int32_t>(
      SendMessageW(aUpDown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
}

std::pair<std::int32_t, std::int32_t> UpDownRange(HWND aUpDown) {
  std::int32_t low = -1, high = -1;
  SendMessageW(aUpDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
               reinterpret_cast<LPARAM>(&high));
  return {low, high};
}

// Real input (the keys pressed in order, then released), let through the dialog manager
// of aDialog as the form's loop does.
void PressKeys(std::initializer_list<WORD> aKeys, HWND aDialog) {
  std::vector<INPUT> input;
  for (const WORD key : aKeys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    input.push_back(down);
  }
  for (auto key = std::rbegin(aKeys); key != std::rend(aKeys); ++key) {
    INPUT up{};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *key;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(up);
  }
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
  // Real input reaches the queue after a while.
  for (int i = 0; i < 20; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageW(aDialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    Sleep(10);
  }
}

// For looking at the window: QV_TEST_HOLD_MS keeps it on screen for a screenshot.
void HoldForScreenshot() {
  const char* hold = std::getenv("QV_TEST_HOLD_MS");
  if (hold == nullptr)
    return;
  const DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(hold));
  while (static_cast<LONG>(until - GetTickCount()) > 0) {
    forms::ProcessPendingMessages();
    Sleep(20);
  }
}

// One segment whose target holds "teh" after every kind of line break, in capitals, inside
// a longer word and in text that looks like rich text; the panel is 139 pixels high.
class InstanceViewWindow : public ReviewFixture {
 protected:
  InstanceViewWindow() {
    // The fake speller reports the space-separated tokens it does not know: only "teh".
    speller_->FKnown = {u"{\\rtf1",           u"teh}",   u"Teh\r\nteh\nsaw",
                        u"teh\rteh\r\r\nteh", u"tehran", u"teh2"};
    Check(wmDiscard, {u"{\\rtf1 teh} teh Teh\r\nteh\nsaw teh\rteh\r\r\nteh tehran teh2"});
    host_.SetClientHeight(139);
  }

  // The instance row and both views filled for the first instance of "teh".
  void Show() { instanceView_.Refresh(*dialog_, TActiveList::WordList); }

  // The target as the view shows it: one CR for each line break.
  static constexpr const char16_t* kShownTarget =
      u"{\\rtf1 teh} teh Teh\rteh\rsaw teh\rteh\rteh tehran teh2";

  THostPanel host_;
  TInstanceView& instanceView_ = host_.View();
};

TEST_F(InstanceViewWindow, ShowsTheTextsAsTheyStandWithTheOccurrencesBoldAndRed) {
  ASSERT_EQ(Unknown(), Texts{"teh"});
  TInstanceView& view = instanceView_;
  EXPECT_EQ(Text(view.SegmentCountLabel()), L"of 0");
  EXPECT_EQ(Text(view.CurrentSegmentEdit()), L"0");

  EXPECT_TRUE(view.Refresh(*dialog_, TActiveList::WordList));
  EXPECT_EQ(view.InstanceNumber(), 1);
  EXPECT_EQ(Text(view.CurrentSegmentEdit()), L"1");
  EXPECT_EQ(Text(view.SegmentCountLabel()), L"of 1");
  EXPECT_EQ(RichText(view.SourceSegmentEdit()), u"");

  const HWND shown = view.TargetSegmentEdit();
  ASSERT_EQ(RichText(shown), kShownTarget);  // plain text, never read as rich text
  // Every whole-word "teh", whatever its case and whichever line break stands before it.
  const std::vector<LONG> starts = {7, 12, 16, 20, 28, 32, 36, 47};
  for (const LONG start : starts) {
    EXPECT_EQ(RangeText(shown, start, start + 3).size(), 3u);
    EXPECT_EQ(unicode::ToLower(RangeText(shown, start, start + 3)), u"teh") << start;
    const TRangeFormat format = FormatOf(shown, start, start + 3);
    EXPECT_TRUE(format.uniform && format.bold && format.red) << "at " << start;
  }
  // Inside a longer word and between the occurrences: plain.
  for (const auto& [start, end] : std::vector<std::pair<LONG, LONG>>{{40, 46}, {0, 7}, {24, 28}}) {
    const TRangeFormat format = FormatOf(shown, start, end);
    EXPECT_TRUE(format.uniform && !format.bold && !format.red) << start << "-" << end;
  }
}

// Nothing changed: nothing is reloaded (the selection the test left stays).
TEST_F(InstanceViewWindow, AnUpdateWithoutChangeReloadsNothing) {
  Show();
  const HWND shown = instanceView_.TargetSegmentEdit();
  CHARRANGE marker{5, 6};
  SendMessageW(shown, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&marker));
  EXPECT_FALSE(instanceView_.Refresh(*dialog_, TActiveList::WordList));
  CHARRANGE after{};
  SendMessageW(shown, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&after));
  EXPECT_EQ(after.cpMin, 5);
  EXPECT_EQ(after.cpMax, 6);
}

// The two views share the panel below the instance row.
TEST_F(InstanceViewWindow, TheSourceAndTargetViewsShareThePanelBelowTheInstanceRow) {
  Show();
  const RECT edit = BoundsInPanel(instanceView_.CurrentSegmentEdit());
  const RECT source = BoundsInPanel(instanceView_.SourceSegmentEdit());
  const RECT targetBounds = BoundsInPanel(instanceView_.TargetSegmentEdit());
  EXPECT_EQ(source.top, edit.bottom + 6);
  EXPECT_EQ(source.bottom - source.top, (139 - source.top) / 2 - 10);
  EXPECT_EQ(targetBounds.top, source.bottom + 10);
  EXPECT_EQ(targetBounds.bottom - targetBounds.top, source.bottom - source.top);
  HoldForScreenshot();
}

// The read-only views do not keep Tab: it walks on to the next control; the label's
// accelerator reaches the number from anywhere in the panel.
TEST_F(InstanceViewWindow, TabLeavesTheReadOnlyViewsAndTheAcceleratorReachesTheNumber) {
  Show();
  TInstanceView& view = instanceView_;
  const HWND shown = view.TargetSegmentEdit();
  SetFocus(view.SourceSegmentEdit());
  PressKeys({VK_TAB}, host_.Handle());
  EXPECT_EQ(GetFocus(), shown);
  PressKeys({VK_TAB}, host_.Handle());
  EXPECT_EQ(GetFocus(), view.CurrentSegmentEdit());
  SetFocus(shown);
  PressKeys({VK_MENU, 'I'}, host_.Handle());
  EXPECT_EQ(GetFocus(), view.CurrentSegmentEdit());
}

// The dialog's font changes, here with a move to a 144 DPI monitor: the views keep their
// texts and highlights, and the layout its 96 DPI distances scaled.
TEST_F(InstanceViewWindow, ANewFontKeepsTextsAndHighlightsAndScalesTheLayout) {
  Show();
  TInstanceView& view = instanceView_;
  const HWND shown = view.TargetSegmentEdit();
  const forms::UniqueFont larger = forms::CreateFontByName(L"Tahoma", 14, 144);
  view.SetFont(larger.get(), 144);
  EXPECT_EQ(RichText(shown), kShownTarget);
  EXPECT_TRUE(FormatOf(shown, 36, 39).bold);
  EXPECT_FALSE(FormatOf(shown, 40, 46).bold);
  const RECT label = BoundsInPanel(view.InstanceLabel());
  const RECT edit = BoundsInPanel(view.CurrentSegmentEdit());
  const RECT upDown = BoundsInPanel(view.CurrentSegmentUpDown());
  const RECT count = BoundsInPanel(view.SegmentCountLabel());
  const RECT source = BoundsInPanel(view.SourceSegmentEdit());
  EXPECT_EQ(label.left, 12);
  EXPECT_EQ(edit.left, label.right + 12);
  EXPECT_EQ(upDown.left, edit.right);
  EXPECT_EQ(count.left, upDown.right + 12);
  EXPECT_GE(edit.bottom - edit.top, forms::MeasureText(larger.get(), L"0").cy);
  EXPECT_EQ(source.left, 12);
  EXPECT_EQ(source.top, edit.bottom + 9);
  HoldForScreenshot();
  view.SetFont(nullptr, 96);  // the larger font goes before the view
}

// "teh" in 40,000 segments, more than an up-down's 16-bit range, and "one" in the first.
class ManyInstancesView : public ReviewFixture {
 protected:
  ManyInstancesView() {
    std::vector<std::u16string> targets(40000, u"teh");
    targets.front() = u"teh one";
    targets.back() = u"teh last";
    speller_->FKnown = {u"last"};
    Check(wmDiscard, targets);
    dialog_->SetFocusedRow(dialog_->UnknownWords().IndexOfText(u"teh"));
  }

  // The instance the edit holds, taken at the view's update.
  void Type(const wchar_t* aNumber) {
    SetWindowTextW(edit_, aNumber);
    instanceView_.Refresh(*dialog_, TActiveList::WordList);
  }

  THostPanel host_;
  TInstanceView& instanceView_ = host_.View();
  HWND edit_ = instanceView_.CurrentSegmentEdit();
  HWND upDown_ = instanceView_.CurrentSegmentUpDown();
};

TEST_F(ManyInstancesView, TypedNumbersAreTakenAtTheNextUpdateWithinTheRange) {
  ASSERT_EQ(dialog_->RowCount(), 2);
  instanceView_.Refresh(*dialog_, TActiveList::WordList);
  EXPECT_EQ(Text(instanceView_.SegmentCountLabel()), L"of 40000");
  EXPECT_EQ(UpDownRange(upDown_), std::make_pair(1, 40000));
  struct Case {
    const wchar_t* typed;
    std::int32_t number;
  };
  for (const Case& c : {Case{L"35000", 35000}, Case{L"99999", 40000}, Case{L"0", 1}}) {
    Type(c.typed);
    EXPECT_EQ(instanceView_.InstanceNumber(), c.number) << c.typed;
    EXPECT_EQ(UpDownPosition(upDown_), c.number) << c.typed;
    EXPECT_EQ(Text(edit_), std::to_wstring(c.number)) << c.typed;
  }
}

TEST_F(ManyInstancesView, PreviousAtTheFirstAndNextAtTheLastChangeNothing) {
  Type(L"1");
  ASSERT_EQ(instanceView_.InstanceNumber(), 1);
  instanceView_.ActionInstancePreviousExecute();
  instanceView_.Refresh(*dialog_, TActiveList::WordList);
  EXPECT_EQ(instanceView_.InstanceNumber(), 1);
  SetWindowTextW(edit_, L"39999");
  instanceView_.ActionInstanceNextExecute();
  EXPECT_TRUE(instanceView_.Refresh(*dialog_, TActiveList::WordList));
  EXPECT_EQ(instanceView_.InstanceNumber(), 40000);
  EXPECT_EQ(RichText(instanceView_.TargetSegmentEdit()), u"teh last");
  instanceView_.ActionInstanceNextExecute();
  EXPECT_FALSE(instanceView_.Refresh(*dialog_, TActiveList::WordList));
  EXPECT_EQ(instanceView_.InstanceNumber(), 40000);
  instanceView_.ActionInstancePreviousExecute();
  instanceView_.Refresh(*dialog_, TActiveList::WordList);
  EXPECT_EQ(instanceView_.InstanceNumber(), 39999);
  EXPECT_EQ(UpDownPosition(upDown_), 39999);
}

// The up-down's own arrow keys, as real input, past 32,767.
TEST_F(ManyInstancesView, TheUpDownsArrowKeysStepPast32767) {
  Type(L"39999");
  ASSERT_EQ(UpDownPosition(upDown_), 39999);
  SetFocus(edit_);
  PressKeys({VK_UP}, host_.Handle());
  instanceView_.Refresh(*dialog_, TActiveList::WordList);
  EXPECT_EQ(instanceView_.InstanceNumber(), 40000);
  EXPECT_EQ(Text(edit_), L"40000");
}

// From the last instance of "teh", so that the instance number changes.
TEST_F(ManyInstancesView, AWordWithOneInstanceAndNoWordAtAllSetTheRange) {
  Type(L"40000");
  ASSERT_EQ(instanceView_.InstanceNumber(), 40000);
  dialog_->SetFocusedRow(dialog_->UnknownWords().IndexOfText(u"one"));
  EXPECT_TRUE(instanceView_.Refresh(*dialog_, TActiveList::WordList));
  EXPECT_EQ(Text(edit_), L"1");
  EXPECT_EQ(UpDownRange(upDown_), std::make_pair(1, 1));
  EXPECT_EQ(RichText(instanceView_.TargetSegmentEdit()), u"teh one");
  EXPECT_TRUE(FormatOf(instanceView_.TargetSegmentEdit(), 4, 7).bold);

  dialog_->SetFocusedRow(-1);
  EXPECT_TRUE(instanceView_.Refresh(*dialog_, TActiveList::WordList));
  EXPECT_EQ(Text(edit_), L"0");
  EXPECT_EQ(Text(instanceView_.SegmentCountLabel()), L"of 0");
  EXPECT_EQ(UpDownRange(upDown_), std::make_pair(0, 0));
  EXPECT_EQ(RichText(instanceView_.TargetSegmentEdit()), u"");
  EXPECT_EQ(RichText(instanceView_.SourceSegmentEdit()), u"");
}

// One long target of many lines that holds "teh" three times: at its start, in its
// middle and at its end, so the word has three instances in the one segment.
class HugeTargetView : public ReviewFixture {
 protected:
  HugeTargetView() {
    std::u16string filler;
    for (int i = 0; i < 3000; ++i)
      filler += u"ipsum dolor\r\n";
    speller_->FKnown = {u"ipsum", u"dolor\r\nipsum", u"dolor\r\n"};
    Check(wmDiscard, {u"teh " + filler + u" teh " + filler + u" teh"});
    dialog_->SetFocusedRow(dialog_->UnknownWords().IndexOfText(u"teh"));
    host_.SetClientHeight(139);
  }

  THostPanel host_;
  TInstanceView& instanceView_ = host_.View();
};

TEST_F(HugeTargetView, ShowsAWindowAroundEachInstancesOwnOccurrenceInView) {
  ASSERT_EQ(Unknown(), Texts{"teh"});
  const HWND shown = instanceView_.TargetSegmentEdit();
  struct Case {
    const wchar_t* number;
    bool cutBefore, cutAfter;
  };
  for (const Case& c : {Case{L"1", false, true}, Case{L"2", true, true}, Case{L"3", true, false}}) {
    SetWindowTextW(instanceView_.CurrentSegmentEdit(), c.number);
    instanceView_.Refresh(*dialog_, TActiveList::WordList);
    const std::u16string text = RichText(shown);
    EXPECT_LE(text.size(), kInstanceWindowUnits + 2) << c.number;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front() == kWindowEllipsis, c.cutBefore) << c.number;
    EXPECT_EQ(text.back() == kWindowEllipsis, c.cutAfter) << c.number;
    // The window holds the one occurrence, bold and red, and the view is scrolled to it.
    const std::size_t at = text.find(u"teh");
    ASSERT_NE(at, std::u16string::npos) << c.number;
    EXPECT_EQ(text.find(u"teh", at + 1), std::u16string::npos) << c.number;
    const auto start = static_cast<LONG>(at);
    POINTL point{};
    SendMessageW(shown, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), start);
    RECT client{};
    GetClientRect(shown, &client);
    EXPECT_TRUE(point.y >= client.top && point.y < client.bottom)
        << c.number << ": at " << point.y << " in " << client.top << "-" << client.bottom;
    const TRangeFormat format = FormatOf(shown, start, start + 3);
    EXPECT_TRUE(format.uniform && format.bold && format.red) << c.number;
  }
  HoldForScreenshot();
}

}  // namespace
}  // namespace qv::test
