/*
 * Builds a complete form by hand in its constructor and counts what its actions do, so that tests
 * can drive it with input and read the results. The order is fixed by what each stage needs: the
 * status bar's height sizes the panels, the panels' bounds place the controls, and the actions
 * bind to the buttons before the menus refer to the actions. The handlers capture the form and
 * reach its controls through members when they run. After construction, focus changes and the
 * update handler alter the state of the actions.
 */
#include "tests/unit/ui/forms_test_form.h"

#include <stdexcept>

#include "ui/win32/forms/font.h"

namespace qv::test {

using namespace forms;

// The lambda runs before any member of this class exists, so it may use the parameter but no
// field. Sizes in the spec are for 96 DPI; everything placed below goes through Scale or ScaleRect
// instead.
TFormsTestForm::TFormsTestForm(int aWorkAreaPercent)
    : TForm([&] {
        TFormSpec spec;
        spec.ClassName = L"QvFormsTestForm";
        spec.Caption = L"Forms test";
        spec.ClientSize96 = {675, 483};
        spec.MinimumSize96 = {540, 360};
        spec.WorkAreaPercent = aWorkAreaPercent;
        return spec;
      }()) {
  FFont = CreateFontByName(L"Tahoma", 9, Dpi());
  const HFONT font = FFont.get();
  const HWND form = Handle();

  // Comes before the panels because its measured height is taken off the client area they share.
  FStatusBar = std::make_unique<TStatusBar>(form, font);
  Layout().Align(FStatusBar->Handle(), TAlign::Bottom);

  RECT client{};
  GetClientRect(form, &client);
  const int statusHeight =
      ChildBounds(FStatusBar->Handle()).bottom - ChildBounds(FStatusBar->Handle()).top;
  const int rightWidth = Scale(80);
  // With a client width of 675 at 96 DPI, the main panel spans 0 to 595 and the right panel 595 to
  // 675.
  FMainPanel = std::make_unique<TPanel>(
      form, RECT{0, 0, client.right - rightWidth, client.bottom - statusHeight});
  FRightPanel = std::make_unique<TPanel>(
      form, RECT{client.right - rightWidth, 0, client.right, client.bottom - statusHeight},
      TPanel::TBevel::RaisedInner);
  Layout().Align(FRightPanel->Handle(), TAlign::Right);
  Layout().Align(FMainPanel->Handle(), TAlign::Client);

  // The main panel: the word panel over a splitter over the segment panel.
  const RECT main = ChildBounds(FMainPanel->Handle());
  const int mainWidth = main.right - main.left;
  const int mainHeight = main.bottom - main.top;
  const int segmentHeight = Scale(139);
  // For a main panel 460 high at 96 DPI, the segment panel takes 321 to 460, the splitter the 5
  // above it, and the word panel 0 to 316.
  FSegmentPanel = std::make_unique<TPanel>(
      FMainPanel->Handle(), RECT{0, mainHeight - segmentHeight, mainWidth, mainHeight});
  FMainPanel->Layout().Align(FSegmentPanel->Handle(), TAlign::Bottom);
  // The 120 is the least height, before scaling, that a drag leaves to the panel on either side.
  FSplitter = std::make_unique<TSplitter>(FMainPanel->Handle(), FMainPanel->Layout(),
                                          FSegmentPanel->Handle(), 5, 120);
  FWordPanel = std::make_unique<TPanel>(
      FMainPanel->Handle(), RECT{0, 0, mainWidth, mainHeight - segmentHeight - Scale(5)});
  // The word panel comes first in the Tab order.
  SetWindowPos(FWordPanel->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  FMainPanel->Layout().Align(FWordPanel->Handle(), TAlign::Client);
  // Applied now because the word panel's bounds are measured next and its controls are placed from
  // them.
  FMainPanel->Layout().Apply();

  const HWND words = FWordPanel->Handle();
  const RECT wordArea = ChildBounds(words);
  const int wordWidth = wordArea.right - wordArea.left;
  const int wordHeight = wordArea.bottom - wordArea.top;
  const int listTop = Scale(50);
  // For a word panel 595 wide at 96 DPI this is 445: the word list then ends at 395, the two glyph
  // buttons cover 401 to 442 and the excluded list runs from 445 to 585.
  const int excludedLeft = wordWidth - Scale(150);
  // Created directly before its list, because a label's accelerator moves the focus to the control
  // that follows it.
  CreateLabel(words, L"&Unknown Words", RECT{Scale(8), Scale(32), 0, 0}, font);
  // LBS_NOINTEGRALHEIGHT stops the list box from shrinking to whole rows, which would change its
  // distance from the panel's bottom edge.
  FWordList = FWordPanel->AddControl(
      L"LISTBOX", L"",
      WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_HASSTRINGS |
          LBS_NOINTEGRALHEIGHT,
      WS_EX_CLIENTEDGE, RECT{Scale(5), listTop, excludedLeft - Scale(50), wordHeight - Scale(4)}, 0,
      font);
  auto button = std::make_unique<TGlyphButton>(
      words, L"\u25BA", L"Discard selected words",
      RECT{excludedLeft - Scale(44), listTop, excludedLeft - Scale(19), listTop + Scale(25)}, 0,
      CreateFontFromSpec(TFontSpec{L"Arial", 0, 19}, Dpi()));
  // Ownership passes to AddGlyphButton; the member only borrows the button.
  FMoveButton = &AddGlyphButton(std::move(button));
  FMenuButton = &AddGlyphButton(std::make_unique<TGlyphButton>(
      words, L"", L"Discard options",
      RECT{excludedLeft - Scale(20), listTop, excludedLeft - Scale(3), listTop + Scale(25)}, 0,
      CreateFontFromSpec(TFontSpec{L"Arial", 0, 8}, Dpi())));
  const HWND excludedLabel =
      CreateLabel(words, L"&Excluded", RECT{excludedLeft, Scale(32), 0, 0}, font);
  FExcludedList = FWordPanel->AddControl(
      L"LISTBOX", L"",
      WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_HASSTRINGS |
          LBS_NOINTEGRALHEIGHT,
      WS_EX_CLIENTEDGE, RECT{excludedLeft, listTop, wordWidth - Scale(10), wordHeight - Scale(4)},
      0, font);
  // Only the word list is anchored on both sides, so it absorbs extra width: a panel 150 wider
  // gives a list 150 wider, while the buttons and the excluded list move right unchanged.
  FWordPanel->Layout().Anchor(FWordList, akAll);
  FWordPanel->Layout().Anchor(FMoveButton->Handle(), akTop | akRight);
  FWordPanel->Layout().Anchor(FMenuButton->Handle(), akTop | akRight);
  FWordPanel->Layout().Anchor(excludedLabel, akTop | akRight);
  FWordPanel->Layout().Anchor(FExcludedList, akTop | akRight | akBottom);
  for (const wchar_t* word : {L"colour", L"organise", L"teh", L"recieve"})
    SendMessageW(FWordList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));

  FEdit = FSegmentPanel->AddControl(L"EDIT", L"The instance text", WS_TABSTOP | ES_AUTOHSCROLL,
                                    WS_EX_CLIENTEDGE, ScaleRect(5, 8, 300, 23), 0, font);
  FSegmentPanel->Layout().Anchor(FEdit, akLeft | akTop | akRight);

  // The right panel's buttons.
  const HWND right = FRightPanel->Handle();
  // The buttons are 65 wide at offset 8, which leaves 7 of the right panel's 80 on the far side.
  FOk = CreateButton(right, L"OK", ScaleRect(8, 8, 65, 25), IDOK, font);
  FCancel = CreateButton(right, L"Cancel", ScaleRect(8, 40, 65, 25), IDCANCEL, font);
  FThrow = CreateButton(right, L"", ScaleRect(8, 71, 65, 25), 0, font);
  SetDefaultButton(FOk);
  SetCancelButton(FCancel);
  SetButtonModalResult(FOk, mrOk);
  SetButtonModalResult(FCancel, mrCancel);

  // Actions.
  FCount = &Actions().Add({L"ActionCount", L"Layout", L"Count", TShortcut::CtrlKey('B')});
  FCount->SetOnExecute([this] {
    ++FCounted;
    FStatusBar->SetText(L"Counted " + std::to_wstring(FCounted));
  });
  // Starts without a shortcut; FocusChanged gives and takes it.
  FMove = &Actions().Add({L"ActionMove", L"Discard", L"Selected Words", {}});
  FMove->SetOnExecute([this] { ++FMoved; });
  // Running it has no effect; what matters is its enabled state, which the update handler sets
  // from the row count.
  FNeedsRows = &Actions().Add({L"ActionNeedsRows", L"Discard", L"All Words", {}});
  FNeedsRows->SetOnExecute([] {});
  TAction& fail = Actions().Add({L"ActionFail", L"Help", L"Fail", {}});
  fail.SetOnExecute([] { throw std::runtime_error("the handler failed"); });
  fail.BindButton(FThrow);
  TAction& ctrlM = Actions().Add({L"ActionCtrlM", L"Layout", L"Ctrl+M", TShortcut::CtrlKey('M')});
  ctrlM.SetOnExecute([this] {
    // Calling an empty std::function would throw, and most tests leave this one unset.
    if (OnCtrlM)
      OnCtrlM();
  });
  // The glyph button is bound to its action without taking the action's caption; the menu
  // button shows its action's caption as its glyph.
  FMove->BindButton(FMoveButton->Handle(), false);
  FMoveMenu = &Actions().Add({L"ActionMoveMenu", L"Discard", L"\u25BC", {}});
  FMoveMenu->BindButton(FMenuButton->Handle(), false);
  FMoveMenu->BindCaptionSink(
      [this](const std::wstring& aCaption) { FMenuButton->SetGlyph(aCaption); });
  // The popup is created further down. This works because the lambda reads the member when it
  // runs, not now.
  FMoveMenu->SetOnExecute([this] { FWordListPopup->PopupBelow(Handle(), FMenuButton->Handle()); });
  Actions().SetOnUpdate([this] {
    ++FUpdates;
    FNeedsRows->SetEnabled(SendMessageW(FWordList, LB_GETCOUNT, 0, 0) > 0);
  });

  SetMainMenu(
      {MenuSubmenu(L"&Settings", {MenuAction(*FCount), MenuSeparator(), MenuAction(*FNeedsRows)})});
  // The names serve lookups through Find, as the tests do to hide "miMore".
  FWordListPopup =
      &AddPopupMenu({MenuAction(*FMove, L"miMove"), MenuAction(*FNeedsRows), MenuSeparator(),
                     MenuSubmenu(L"More", {MenuAction(*FCount)}, L"miMore")});
  SetContextMenu(FWordList, *FWordListPopup, [this] {
    // The focused row's left end, as a list control reports it.
    const auto caret = static_cast<WPARAM>(SendMessageW(FWordList, LB_GETCARETINDEX, 0, 0));
    RECT row{};
    SendMessageW(FWordList, LB_GETITEMRECT, caret, reinterpret_cast<LPARAM>(&row));
    return POINT{row.left + 4, row.bottom};
  });
  Layout().Apply();
}

// Members go in reverse order of declaration, so the status bar and panels are destroyed before
// the font they draw with.
TFormsTestForm::~TFormsTestForm() = default;

// After Alt+U, Ctrl+Right runs the move action; after a Tab away it reaches the newly focused
// control as an ordinary key. Moves between other controls change nothing.
void TFormsTestForm::FocusChanged(HWND aLost, HWND aGained) {
  // The word list's own shortcut exists only while it has the focus.
  if (aGained == FWordList)
    FMove->SetShortcut(TShortcut::CtrlKey(VK_RIGHT));
  else if (aLost == FWordList)
    FMove->SetShortcut({});
}

}  // namespace qv::test
