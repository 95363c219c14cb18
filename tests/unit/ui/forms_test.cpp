// The forms layer under the virtual display: a small form driven with real input from a
// second thread while its modal loop runs.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/message_recorder.h"
#include "tests/support/win32_ui/ui_driver.h"
#include "tests/unit/ui/forms_test_form.h"
#include "ui/win32/forms/common_controls.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/handles.h"
#include "ui/win32/forms/layout.h"

namespace qv::test {
namespace {

using forms::mrCancel;
using forms::mrOk;

// A plain top-level window of this thread, as a host's own windows are.
forms::UniqueWindow HostWindow(const wchar_t* aClass, DWORD aStyle, bool aVisible, bool aEnabled) {
  HWND window = CreateWindowExW(0, aClass, L"host window", aStyle, 10, 10, 200, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (aVisible)
    ShowWindow(window, SW_SHOWNOACTIVATE);
  EnableWindow(window, aEnabled ? TRUE : FALSE);
  return forms::UniqueWindow(window);
}

TEST(FormsModalLoop, DisablesExactlyTheThreadsOtherWindowsAndGivesTheActivationBack) {
  const auto active = HostWindow(L"STATIC", WS_OVERLAPPEDWINDOW, true, true);
  const auto alreadyDisabled = HostWindow(L"STATIC", WS_OVERLAPPEDWINDOW, true, false);
  const auto hidden = HostWindow(L"STATIC", WS_OVERLAPPEDWINDOW, false, true);
  const auto tooltip = HostWindow(TOOLTIPS_CLASSW, WS_POPUP, true, true);
  SetActiveWindow(active.get());
  ASSERT_EQ(GetActiveWindow(), active.get());

  TFormsTestForm form;
  const int result = TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    EXPECT_FALSE(IsWindowEnabled(active.get()));
    EXPECT_FALSE(IsWindowEnabled(alreadyDisabled.get()));
    EXPECT_TRUE(IsWindowEnabled(hidden.get()));
    EXPECT_TRUE(IsWindowEnabled(tooltip.get()));
    EXPECT_EQ(ui.ActiveWindow(), form.Handle());
    ui.Keys(L"Esc");
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_TRUE(IsWindowEnabled(active.get()));
  EXPECT_FALSE(IsWindowEnabled(alreadyDisabled.get()));  // it was not the loop's to enable
  EXPECT_TRUE(IsWindowEnabled(hidden.get()));
  EXPECT_EQ(GetActiveWindow(), active.get());
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

TEST(FormsModalLoop, AQuitMessageEndsItWithCancelAndIsPostedAgain) {
  const auto host = HostWindow(L"STATIC", WS_OVERLAPPEDWINDOW, true, true);
  TFormsTestForm form;
  PostQuitMessage(7);
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_TRUE(IsWindowEnabled(host.get()));
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 7u);
}

TEST(FormsKeyboard, TabWalksIntoPanelsAndEnterAndEscEndTheLoop) {
  struct TCase {
    const wchar_t* Keys;
    int Result;
  };
  for (const TCase& c : {TCase{L"Enter", mrOk}, TCase{L"Esc", mrCancel}}) {
    TFormsTestForm form;
    const int result = TUiDriver::RunModal(form, [&](TUiDriver& ui) {
      SendMessageW(form.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(form.WordList()), TRUE);
      ui.WaitIdle();
      ASSERT_EQ(ui.Focus(), form.WordList());
      // The glyph buttons are not tab stops; the other panels' controls follow in order.
      ui.Keys(L"Tab");
      EXPECT_EQ(ui.Focus(), form.ExcludedList());
      ui.Keys(L"Tab");
      EXPECT_EQ(ui.Focus(), form.Edit());
      ui.Keys(L"Tab");
      EXPECT_EQ(ui.Focus(), form.OkButton());
      ui.Keys(L"Shift+Tab Shift+Tab");
      EXPECT_EQ(ui.Focus(), form.ExcludedList());
      // Enter from a list presses the default button; Esc the cancel button.
      ui.Keys(c.Keys);
    });
    EXPECT_EQ(result, c.Result) << c.Keys;
  }
}

TEST(FormsKeyboard, EnterOnAFocusedButtonPressesThatButton) {
  TFormsTestForm form;
  const int result = TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    SendMessageW(form.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(form.CancelButton()), TRUE);
    ui.WaitIdle();
    ui.Keys(L"Enter");
  });
  EXPECT_EQ(result, mrCancel);
}

TEST(FormsKeyboard, ALabelsAcceleratorFocusesTheControlAfterIt) {
  TFormsTestForm form;
  TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    ui.Keys(L"Alt+E");
    EXPECT_EQ(ui.Focus(), form.ExcludedList());
    ui.Keys(L"Alt+U");
    EXPECT_EQ(ui.Focus(), form.WordList());
    ui.Keys(L"Esc");
  });
}

TEST(FormsActions, ShortcutsRunTheirActionsAndFollowTheFocusedList) {
  TFormsTestForm form;
  TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    ui.Keys(L"Ctrl+B Ctrl+B");
    EXPECT_EQ(form.Counted(), 2);
    EXPECT_EQ(form.StatusBar().Text(), L"Counted 2");

    ui.Keys(L"Alt+U Ctrl+Right");
    EXPECT_EQ(form.Moved(), 1);
    // Leaving the list removes its shortcut: the key goes to the control again.
    ui.Keys(L"Tab Ctrl+Right");
    EXPECT_EQ(form.Moved(), 1);
    EXPECT_TRUE(form.Move().Shortcut().Empty());
    ui.Keys(L"Shift+Tab Ctrl+Right");
    EXPECT_EQ(form.Moved(), 2);

    // A disabled action swallows its shortcut without running.
    form.Move().SetEnabled(false);
    ui.Keys(L"Ctrl+Right");
    EXPECT_EQ(form.Moved(), 2);
    ui.Keys(L"Esc");
  });
}

TEST(FormsActions, TheUpdateRunsWhenTheQueueRunsEmptyAndNotWhileTheFormSitsIdle) {
  TFormsTestForm form;
  TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    const int before = form.Updates();
    EXPECT_GT(before, 0);
    Sleep(500);  // no input, no timer: no update
    EXPECT_EQ(form.Updates(), before);
    ui.Keys(L"Ctrl+B");
    EXPECT_GT(form.Updates(), before);
    ui.Keys(L"Esc");
  });
}

TEST(FormsActions, ABoundButtonRunsItsActionAndFollowsItsState) {
  TFormsTestForm form;
  TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    EXPECT_EQ(TUiDriver::Text(form.MoveButton()), L"Discard selected words");
    ui.Click(form.MoveButton());
    EXPECT_EQ(form.Moved(), 1);
    form.Move().SetEnabled(false);
    EXPECT_FALSE(TUiDriver::Enabled(form.MoveButton()));
    ui.Click(form.MoveButton());
    EXPECT_EQ(form.Moved(), 1);
    // The menu button draws its action's caption.
    form.MoveMenu().SetCaption(L"\u25B2");
    EXPECT_EQ(form.MenuButton().Glyph(), L"\u25B2");
    ui.Keys(L"Esc");
  });
}

TEST(FormsMenus, APopupIsFilledFromItsTableWithTheEnablingOfTheMomentItOpens) {
  TFormsTestForm form;
  forms::TMenu& popup = form.WordListPopup();
  // No idle update runs between the change and the opening.
  SendMessageW(form.WordList(), LB_RESETCONTENT, 0, 0);
  form.NeedsRows().SetEnabled(true);
  ASSERT_TRUE(popup.HandleInitMenuPopup(popup.Handle()));
  EXPECT_EQ(GetMenuItemCount(popup.Handle()), 4);  // Move, All Words, -, More
  EXPECT_NE(GetMenuState(popup.Handle(), 1, MF_BYPOSITION) & MF_GRAYED, 0u);

  SendMessageW(form.WordList(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"word"));
  form.Move().SetVisible(false);
  popup.Find(L"miMore")->Visible = false;
  ASSERT_TRUE(popup.HandleInitMenuPopup(popup.Handle()));
  // Hidden items go, and with them the separator that no longer separates anything.
  ASSERT_EQ(GetMenuItemCount(popup.Handle()), 1);
  wchar_t text[64] = {};
  GetMenuStringW(popup.Handle(), 0, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"All Words");
  EXPECT_EQ(GetMenuState(popup.Handle(), 0, MF_BYPOSITION) & MF_GRAYED, 0u);
}

TEST(FormsMenus, RightClickShiftF10AndTheMenuButtonOpenTheListsPopup) {
  TFormsTestForm form;
  TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    ui.Keys(L"Alt+U Down Down");
    ui.Keys(L"Shift+F10");
    std::vector<host::TMenuEntry> items = ui.OpenMenu();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Text, L"Selected Words\tCtrl+Right");
    EXPECT_EQ(items[2].Text, L"-");
    EXPECT_EQ(items[3].Text, L"More");
    // Opened at the focused row, not at the pointer.
    ui.Keys(L"Esc");
    EXPECT_TRUE(ui.OpenMenu().empty());
    ui.Keys(L"Apps");
    EXPECT_EQ(ui.OpenMenu().size(), 4u);
    ui.Keys(L"Down Enter");  // the first item: the action runs
    EXPECT_EQ(form.Moved(), 1);

    ui.RightClick(form.WordList());
    EXPECT_EQ(ui.OpenMenu().size(), 4u);
    ui.Keys(L"Esc");
    ui.Click(form.MenuButton().Handle());
    EXPECT_EQ(ui.OpenMenu().size(), 4u);
    ui.Keys(L"Esc");
    EXPECT_TRUE(ui.OpenMenu().empty());
    ui.Keys(L"Esc");
  });
}

TEST(FormsLayout, TheWindowIsItsShareOfTheWorkAreaCentredWithAMinimumSize) {
  TFormsTestForm form;
  form.ApplyWorkAreaSize();
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT bounds{};
  GetWindowRect(form.Handle(), &bounds);
  EXPECT_EQ(bounds.right - bounds.left, (work.right - work.left) * 80 / 100);
  EXPECT_EQ(bounds.bottom - bounds.top, (work.bottom - work.top) * 80 / 100);
  EXPECT_NEAR((bounds.left + bounds.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((bounds.top + bounds.bottom) / 2, (work.top + work.bottom) / 2, 1);

  MINMAXINFO limits{};
  SendMessageW(form.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, form.Scale(540));
  EXPECT_EQ(limits.ptMinTrackSize.y, form.Scale(360));
}

TEST(FormsLayout, AnchoredControlsKeepTheirDistancesWhenTheWindowIsResized) {
  TFormsTestForm form(0);
  const HWND panel = form.WordPanel().Handle();
  auto distances = [&](HWND aControl) {
    RECT client{};
    GetClientRect(panel, &client);
    const RECT r = TUiDriver::Bounds(aControl);
    return RECT{r.left, r.top, client.right - r.right, client.bottom - r.bottom};
  };
  const RECT listBefore = distances(form.WordList());
  const RECT buttonBefore = distances(form.MoveButton());
  const RECT buttonSize = TUiDriver::Bounds(form.MoveButton());
  RECT window{};
  GetWindowRect(form.Handle(), &window);
  SetWindowPos(form.Handle(), nullptr, 0, 0, window.right - window.left + 150,
               window.bottom - window.top + 90, SWP_NOMOVE | SWP_NOZORDER);

  const RECT listAfter = distances(form.WordList());
  EXPECT_EQ(listAfter.left, listBefore.left);
  EXPECT_EQ(listAfter.top, listBefore.top);
  EXPECT_EQ(listAfter.right, listBefore.right);
  EXPECT_EQ(listAfter.bottom, listBefore.bottom);
  const RECT buttonAfter = distances(form.MoveButton());
  EXPECT_EQ(buttonAfter.right, buttonBefore.right);  // top and right
  EXPECT_EQ(buttonAfter.top, buttonBefore.top);
  const RECT buttonSizeAfter = TUiDriver::Bounds(form.MoveButton());
  EXPECT_EQ(buttonSizeAfter.right - buttonSizeAfter.left, buttonSize.right - buttonSize.left);
  // The right panel keeps its width at the right edge; the status bar stays at the bottom.
  RECT client{};
  GetClientRect(form.Handle(), &client);
  const RECT right = TUiDriver::Bounds(form.OkButton());
  EXPECT_EQ(right.left, form.Scale(8));
  EXPECT_EQ(TUiDriver::Bounds(form.StatusBar().Handle()).bottom, client.bottom);
}

// A panel's ruled children: placed from their table on every resize, at the DPI the layout
// was given and then scaled to, through a control's own mover where it has one; ApplyRule
// re-places one control with the others where they are.
TEST(FormsLayout, RuledControlsFollowTheirTableThroughResizesDpiChangesAndNewExtents) {
  enum : int { kLabel, kBox };
  // A 200 x 100 panel: a label 10 from the right edge, as wide as given; a box from the
  // left edge to 5 before the label, the whole height less 10 each side.
  static constexpr std::array<TLayoutRule, 2> kRules{{
      {{150, 10, 40, 12}, Before(kParentEnd, TLayoutExtent::Given), After(kParentStart)},
      {{10, 10, 135, 80},
       Between(kParentStart, StartOf(kLabel)),
       Between(kParentStart, kParentEnd)},
  }};
  TFormsTestForm form(0);
  forms::TPanel panel(form.Handle(), RECT{0, 0, 200, 100});
  const HWND label = panel.AddControl(L"STATIC", L"label", WS_VISIBLE, 0, RECT{}, 901, nullptr);
  const HWND box = panel.AddControl(L"STATIC", L"box", WS_VISIBLE, 0, RECT{}, 902, nullptr);
  int labelWidth = 60;
  std::vector<RECT> boxMoves;
  std::vector<forms::TLayout::TRuledControl> ruled(2);
  ruled[kLabel] = {label,
                   [&](const TLayoutArea&, std::span<const TPlacedRect>) {
                     return TGivenExtent{labelWidth, -1};
                   },
                   nullptr};
  ruled[kBox] = {box, nullptr, [&](const RECT& aBounds) {
                   boxMoves.push_back(aBounds);
                   forms::SetChildBounds(box, aBounds);
                 }};
  panel.Layout().SetRules({{200, 100}, kRules}, std::move(ruled), 96);
  const auto bounds = [](HWND aControl) {
    const RECT r = TUiDriver::Bounds(aControl);
    return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
  };

  SetWindowPos(panel.Handle(), nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(bounds(label), (std::vector<LONG>{230, 10, 290, 22}));
  EXPECT_EQ(bounds(box), (std::vector<LONG>{10, 10, 225, 140}));
  ASSERT_FALSE(boxMoves.empty());

  // A wider caption moves the label alone.
  labelWidth = 80;
  const std::size_t movesBefore = boxMoves.size();
  panel.Layout().ApplyRule(kLabel);
  EXPECT_EQ(bounds(label), (std::vector<LONG>{210, 10, 290, 22}));
  EXPECT_EQ(bounds(box), (std::vector<LONG>{10, 10, 225, 140}));
  EXPECT_EQ(boxMoves.size(), movesBefore);

  // At 144 DPI each design distance is scaled (10 to 15, 5 to 8, 12 to 18).
  panel.Layout().Scale(144, 96);
  panel.Layout().Apply();
  EXPECT_EQ(bounds(label), (std::vector<LONG>{205, 15, 285, 33}));
  EXPECT_EQ(bounds(box), (std::vector<LONG>{15, 15, 197, 135}));

  std::vector<forms::TLayout::TRuledControl> one(1);
  EXPECT_THROW(panel.Layout().SetRules({{200, 100}, kRules}, std::move(one), 96),
               std::invalid_argument);
}

// A drag of the splitter by mouse messages at screen positions, each turned into the
// splitter's client pixels when it is sent (the bar moves under the pointer). Real input is
// not used here: under Wine's virtual desktop the moves of a captured drag arrive merged.
void DragSplitter(TUiDriver& aUi, HWND aSplitter, int aDeltaY) {
  RECT bar{};
  GetWindowRect(aSplitter, &bar);
  const POINT start{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
  auto send = [&](UINT aMessage, POINT aScreen) {
    POINT client = aScreen;
    ScreenToClient(aSplitter, &client);
    PostMessageW(aSplitter, aMessage, aMessage == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                 MAKELPARAM(client.x, client.y));
    aUi.WaitIdle();
  };
  send(WM_LBUTTONDOWN, start);
  for (int step = 1; step <= 4; ++step)
    send(WM_MOUSEMOVE, POINT{start.x, start.y + aDeltaY * step / 4});
  send(WM_LBUTTONUP, POINT{start.x, start.y + aDeltaY});
}

TEST(FormsLayout, TheSplitterSizesTheBottomPanelWithinItsMinimum) {
  TFormsTestForm form;
  TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    const HWND splitter = form.Splitter().Handle();
    auto height = [](HWND aWindow) {
      const RECT r = TUiDriver::Bounds(aWindow);
      return r.bottom - r.top;
    };
    const int before = height(form.SegmentPanel().Handle());
    DragSplitter(ui, splitter, -40);
    EXPECT_EQ(height(form.SegmentPanel().Handle()), before + 40);
    // Far down: the bottom panel stops at its minimum; far up: the word panel does.
    DragSplitter(ui, splitter, 2000);
    EXPECT_EQ(height(form.SegmentPanel().Handle()), form.Scale(120));
    DragSplitter(ui, splitter, -2000);
    EXPECT_EQ(height(form.WordPanel().Handle()), form.Scale(120));
    ui.Keys(L"Esc");
  });
}

TEST(FormsDpi, FontsAndPlacementsFollowTheWindowsDpi) {
  TFormsTestForm form(0);
  // The 144-DPI run of these tests sets this.
  if (const char* expected = std::getenv("QV_EXPECT_DPI")) {
    EXPECT_EQ(form.Dpi(), std::atoi(expected));
  }
  const RECT ok = TUiDriver::Bounds(form.OkButton());
  EXPECT_EQ(ok.right - ok.left, MulDiv(65, form.Dpi(), 96));
  LOGFONTW font{};
  GetObjectW(form.Font(), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -MulDiv(9, form.Dpi(), 72));
  LOGFONTW glyph{};
  GetObjectW(form.MenuButton().Font(), sizeof glyph, &glyph);
  EXPECT_EQ(glyph.lfHeight, -MulDiv(8, form.Dpi(), 96));  // pixels, not points
  EXPECT_STREQ(glyph.lfFaceName, L"Arial");

  // A move to a monitor of another DPI scales every child with the window.
  const int newDpi = form.Dpi() * 2;
  RECT window{};
  GetWindowRect(form.Handle(), &window);
  RECT suggested{window.left, window.top, window.left + (window.right - window.left) * 2,
                 window.top + (window.bottom - window.top) * 2};
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form.Dpi(), newDpi);
  const RECT scaled = TUiDriver::Bounds(form.OkButton());
  EXPECT_EQ(scaled.left, ok.left * 2);
  EXPECT_EQ(scaled.right - scaled.left, (ok.right - ok.left) * 2);
}

TEST(FormsErrors, AnErrorInAHandlerIsShownAndTheLoopGoesOn) {
  test::TMessageRecorder messages;
  TFormsTestForm form;
  const int result = TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    ui.Click(form.ThrowButton());
    // The failing button keeps the focus; Esc cancels.
    ui.Keys(L"Ctrl+B Esc");
  });
  EXPECT_EQ(result, mrCancel);
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0], u"the handler failed");
  EXPECT_EQ(form.Counted(), 1);
}

TEST(FormsActivation, OnlyTheFirstShowingAndTheReturnFromAWindowOfThisThreadCount) {
  TFormsTestForm form;
  forms::UniqueWindow over;
  form.OnCtrlM = [&] {
    // Another window of the plug-in over the form, and back, as after a dialog of its own.
    over.reset(CreateWindowExW(0, L"STATIC", L"over", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                               form.Handle(), nullptr, nullptr, nullptr));
    SetActiveWindow(over.get());
    SetActiveWindow(form.Handle());
  };
  TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    EXPECT_EQ(form.Activations(), 1);
    // Re-activation by the form itself, as the focus moves inside it, does not count.
    ui.Keys(L"Tab Tab");
    EXPECT_EQ(form.Activations(), 1);
    ui.Keys(L"Ctrl+M");
    EXPECT_EQ(form.Activations(), 2);
    EXPECT_EQ(ui.ActiveWindow(), form.Handle());
    ui.Keys(L"Esc");
  });
}

TEST(FormsCommonControls, Version6IsRegisteredInTheModulesContextAndRichEditLoads) {
  forms::EnsureCommonControls();
  EXPECT_TRUE(forms::CommonControlsVersion6()) << std::string(
      forms::LoadedCommonControlsPath().begin(), forms::LoadedCommonControlsPath().end());
  ASSERT_NO_THROW(forms::EnsureRichEdit());
  const auto edit = forms::UniqueWindow(CreateWindowExW(0, L"RICHEDIT50W", L"", WS_POPUP, 0, 0, 10,
                                                        10, nullptr, nullptr, nullptr, nullptr));
  EXPECT_NE(edit.get(), nullptr);
}

}  // namespace
}  // namespace qv::test
