/*
 * Shows the words a spell check found in two lists, unknown and excluded, and turns the user's
 * clicks, keys and menu commands into calls on the dialog model. Commands run through actions,
 * which buttons, menus and shortcuts share; an idle update enables or disables them from the
 * model's state. The model's changes come back as notices that refill the lists, at once or,
 * inside BeginUpdate and EndUpdate, gathered into one refill. Construction goes from actions to
 * controls, menus, layout rules and font, since each step uses what the earlier ones made.
 * TReviewView outlives the window: it remembers the last status text, mode and options, and builds
 * a window from them for one modal run.
 */
#include "ui/win32/review_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/message_box.h"
#include "platform/win32/activation_context.h"
#include "platform/win32/wide_text.h"
#include "speller/engine_messages.h"
#include "ui/help_launcher.h"
#include "ui/layout_rules.h"
#include "ui/plugin_version.h"
#include "ui/review_dialog_captions.h"
#include "ui/review_dialog_font.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/win32/about_box.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/instance_view.h"
#include "ui/win32/office_export.h"
#include "ui/win32/options_frame.h"
#include "ui/win32/word_list_view.h"
#include "ui/word_list_export.h"

namespace qv::forms {

namespace {

// Sizes of the form at 96 DPI.
constexpr SIZE kClientSize{675, 483};
constexpr SIZE kMinimumSize{540, 360};
constexpr int kRightPanelWidth = 80;
constexpr int kSegmentPanelHeight = 139;
constexpr int kSplitterHeight = 5;
// At 96 DPI, like the sizes above. The splitter takes it as its minimum, and the first showing
// passes it on to RestoreLayout with the splitter's height added: 120 + 5 = 125.
constexpr int kSplitterMinimum = 120;

// Each control's place at design size (96 DPI, the design font), every number written once,
// and how its edges follow its panel; the gaps between controls are read off these places.
// The form's layout applies them on every resize, DPI or font change.
constexpr TLayoutExtent kGiven = TLayoutExtent::Given;

// The word-list panel: the client less the right panel, the menu bar, the status bar and
// the instance panel with its splitter.
constexpr TDesignSize kWordListPanel{kClientSize.cx - kRightPanelWidth, 300};
// Indexes both the rule table below and the vector of controls in SetLayoutRules. The table's rows
// are matched by position alone, so a new control needs its name and its row at the same place in
// both.
enum TWordListPanelControl : int {
  wcOptionsFrame,
  wcWordListLabel,
  wcExcludedList,
  wcDiscardMenuButton,
  wcAcceptMenuButton,
  wcDiscardButton,
  wcAcceptButton,
  wcWordList,
  wcExcludedLabel,
  wcCount
};
// The lists are never squeezed below this height.
constexpr int kListMinimumHeight = 20;
// Examples of the gaps at design size, in a panel 595 wide and 300 high: the strip ends at 5 + 584
// = 589, 6 short of the right edge; the labels start 37 - (8 + 21) = 8 below it; the lists end at
// 52 + 242 = 294, 6 above the bottom. An arrow button overlaps its menu button by one pixel, as
// 404 + 25 = 429 and the menu button starts at 428.
constexpr std::array<TLayoutRule, wcCount> kWordListPanelRules{{
    // The exclusions strip across the top, as high as its font makes it collapsed.
    {{5, 8, 584, 21}, Between(kParentStart, kParentEnd), After(kParentStart, kGiven)},
    // The labels' row below it, each label as wide as its caption.
    {{8, 37, 85, 12}, After(kParentStart, kGiven), After(EndOf(wcOptionsFrame), kGiven)},
    // The lists from below the labels to the bottom; the right-hand one at the right edge, as
    // wide as its font needs.
    {{448, 52, 140, 242},
     Before(kParentEnd, kGiven),
     Between(EndOf(wcWordListLabel), kParentEnd, kListMinimumHeight)},
    // The menu buttons just left of it, the arrow buttons left of those.
    {{428, 52, 17, 25}, Before(StartOf(wcExcludedList)), After(StartOf(wcExcludedList))},
    {{428, 84, 17, 25}, Before(StartOf(wcExcludedList)), After(StartOf(wcDiscardMenuButton))},
    {{404, 52, 25, 25}, After(StartOf(wcDiscardMenuButton)), After(StartOf(wcExcludedList))},
    {{404, 84, 25, 25}, After(StartOf(wcAcceptMenuButton)), After(StartOf(wcAcceptMenuButton))},
    // The word list takes the rest.
    {{5, 52, 393, 242},
     Between(kParentStart, StartOf(wcDiscardButton)),
     Between(EndOf(wcWordListLabel), kParentEnd, kListMinimumHeight)},
    // The right-hand list's label above it, on the row of the word list's label.
    {{448, 37, 66, 12},
     After(StartOf(wcExcludedList), kGiven),
     Between(StartOf(wcWordListLabel), EndOf(wcWordListLabel))},
}};
// The order matters beyond the table too: the excluded label's extent in SetLayoutRules reads the
// place already given to the excluded list, so the list has to stand before its label.
static_assert(RulesNameOnlyEarlierControls(kWordListPanelRules));
constexpr TLayoutTable kWordListPanelLayout{kWordListPanel, kWordListPanelRules};

// The buttons of the right panel, one below the other, as wide and high as their captions
// need.
constexpr TDesignSize kRightPanel{kRightPanelWidth,
                                  kWordListPanel.Height + kSplitterHeight + kSegmentPanelHeight};
// The order from top to bottom. SetLayoutRules lists the four buttons in this same order, without
// naming the indexes, so the two must change together.
enum TRightPanelControl : int { rcOkButton, rcCancelButton, rcHelpButton, rcAboutButton, rcCount };
constexpr std::array<TLayoutRule, rcCount> kRightPanelRules{{
    {{8, 8, 65, 25}, After(kParentStart, kGiven), After(kParentStart, kGiven)},
    {{8, 40, 65, 25}, After(kParentStart, kGiven), After(EndOf(rcOkButton), kGiven)},
    {{8, 71, 65, 25}, After(kParentStart, kGiven), After(EndOf(rcCancelButton), kGiven)},
    {{8, 102, 65, 25}, After(kParentStart, kGiven), After(EndOf(rcHelpButton), kGiven)},
}};
// Here the buttons form a chain, each placed from the end of the one above, so a caption font that
// makes one button higher pushes down those below it.
static_assert(RulesNameOnlyEarlierControls(kRightPanelRules));
constexpr TLayoutTable kRightPanelLayout{kRightPanel, kRightPanelRules};

// The right-hand list's width at the design font (it grows with the font).
constexpr int kExcludedWidth = kWordListPanelRules[wcExcludedList].Design.Width;
// The buttons on the right: at least the design size, or their caption and these margins;
// the panel keeps the design's room beside them.
constexpr TDesignRect kRightButton = kRightPanelRules[rcOkButton].Design;
// Added to the widest caption, scaled for the DPI. At 96 DPI a caption of 40 pixels needs 56, so
// the design width of 65 stands; one of 60 needs 76 and widens the buttons.
constexpr int kButtonTextMargin = 16;
constexpr int kButtonTextMarginHeight = 10;
// 80 - 65 = 15 at 96 DPI. LayoutRightPanel adds it to the buttons' width, so buttons of 76 pixels
// make a panel of 91.
constexpr int kRightPanelRoom = kRightPanel.Width - kRightButton.Width;
// The word list's label keeps this much beside its caption.
constexpr int kWordListLabelSlack = 2;

// Window ids for the controls that have no command of their own. OK and Cancel use the system's
// ids, and the other buttons carry the command id of their action.
enum TControlId : int {
  idWordList = 300,
  idExcludedListBox,
  idWordListLabel,
  idExcludedLabel,
};

using platform::Wide;

// Turns the model's modifier set into the separate flags of the forms layer. Shortcuts are both
// set and compared in this converted form, which lets RemoveListShortcuts recognise what
// AssignListShortcuts gave.
TShortcut FormShortcut(qv::TShortcut aShortcut) {
  return {aShortcut.Key, (aShortcut.Modifiers & smCtrl) != 0, (aShortcut.Modifiers & smShift) != 0,
          (aShortcut.Modifiers & smAlt) != 0};
}

// Vista and later get the system's own dialog face.
std::wstring FormFontFace() {
  // The low byte of the low word is the major version, 6 for Vista. Later systems report 6.2 to a
  // program whose manifest does not name them, which passes the test as well.
  const DWORD version = GetVersion();
  return LOBYTE(LOWORD(version)) >= 6 ? L"Segoe UI" : L"Tahoma";
}

// The width a label gives its caption: the accelerator mark takes no room.
int CaptionWidth(HFONT aFont, std::u16string_view aCaption) {
  std::wstring text;
  for (std::size_t i = 0; i < aCaption.size(); ++i) {
    // A mark before another character is skipped, so "&Unknown" is measured as "Unknown". Of a
    // doubled mark the first is kept and the second skipped: "A&&B" gives "A&B". A mark at the
    // very end counts as text.
    if (aCaption[i] == u'&' && i + 1 < aCaption.size() && aCaption[i + 1] != u'&')
      continue;
    text.push_back(static_cast<wchar_t>(aCaption[i]));
  }
  return MeasureText(aFont, text).cx;
}

// The arrow buttons draw their glyphs in Arial of these pixel heights at 96 DPI.
constexpr int kArrowGlyphPixels = 19;
constexpr int kMenuGlyphPixels = 8;

// The glyphs follow the DPI but not the font size the user picks: ChangeFontSize leaves these
// buttons alone, and DpiChanged gives them new fonts.
UniqueFont ArrowFont(int aPixels, int aDpi) {
  return CreateFontFromSpec(TFontSpec{L"Arial", 0, aPixels, false, false}, aDpi);
}

// Drops the separators a left-out command leaves at an edge or doubled, and submenus left
// empty, so that no menu shows a gap or an item that leads nowhere.
std::vector<TMenuItem> Tidy(std::vector<TMenuItem> aItems) {
  // Builds a new list and moves the kept items into it, which is why the argument is taken by
  // value. Two left-out commands, a separator and a copy command arrive as three separators and
  // one command, and only the command remains.
  std::vector<TMenuItem> result;
  for (TMenuItem& item : aItems) {
    // The submenu is tidied before it is judged: one that held nothing but separators is empty by
    // then and goes. The separators on its two sides then meet in the result, and the test below
    // drops the second.
    if (item.Kind == TMenuItem::TKind::Submenu) {
      item.Items = Tidy(std::move(item.Items));
      if (item.Items.empty())
        continue;
    }
    // Compares with the last item kept, not the last item read, so a run of separators shrinks to
    // one even when dropped submenus stood between them.
    if (item.Kind == TMenuItem::TKind::Separator &&
        (result.empty() || result.back().Kind == TMenuItem::TKind::Separator)) {
      continue;
    }
    result.push_back(std::move(item));
  }
  // A separator is kept when a real item comes before it, since what follows is not known yet;
  // here one left at the end is taken off again.
  while (!result.empty() && result.back().Kind == TMenuItem::TKind::Separator)
    result.pop_back();
  return result;
}

}  // namespace

TReviewWindow::TReviewWindow(HWND aOwner, TSpellerConfirmDialog& aModel,
                             const TReviewViewState& aState)
    : TForm([&] {
        // Built in a lambda because the base class needs the whole specification before the body
        // or any member of this class has run. It must therefore not touch the members.
        TFormSpec spec;
        spec.ClassName = kClassName;
        spec.Caption = Wide(ReviewDialogCaption());
        spec.ClientSize96 = kClientSize;
        spec.MinimumSize96 = kMinimumSize;
        spec.WorkAreaPercent = 80;
        spec.Sizeable = true;
        spec.MaximizeBox = true;
        spec.MinimizeBox = false;
        spec.Owner = aOwner;
        return spec;
      }()),
      FModel(aModel),
      FExcludedWidth96(kExcludedWidth) {
  // The order is fixed by what each step uses: buttons take command ids from the actions, menus
  // attach to the lists, the mode captions are written into the menus, and the first font change
  // applies the layout rules.
  CreateActions();
  CreateControls();
  FOptionsFrame->Model().SetOptions(aState.ExclusionOptions);
  CreateMenus();
  // A mode swapped in an earlier window of the same view shows as ModeChangedTo having a value;
  // without one the menus keep the form's own captions, whatever the mode is.
  ApplyModeCaptions(aState.ModeChangedTo.has_value(), FModel.WorkingMode());
  SetLayoutRules();
  ChangeFontSize(kReviewFontSizeAtCreation);
  FStatusBar->SetText(Wide(aState.StatusText));
  RefreshLists();
}

TReviewWindow::~TReviewWindow() {
  // The child views go before the window that holds them.
  FInstanceView.reset();
  FWordList.reset();
  FOptionsFrame.reset();
  // Destroyed here and not left to the base class, so messages sent while the window goes still
  // reach this class's WindowProc. Its tests for FInstanceView and FWordList cover the views that
  // are already gone.
  DestroyHandle();
}

// Registers the available actions first and gives them their handlers afterwards. An action that
// is not available leaves a null entry in FActions, which the menus, the list shortcuts and the
// idle update test for.
void TReviewWindow::CreateActions() {
  for (const TReviewActionInfo& info : ReviewActions()) {
    if (!info.Available)
      continue;
    TAction& action = Actions().Add(
        {Wide(info.Name), Wide(info.Category), Wide(info.Caption), FormShortcut(info.Shortcut)});
    FActions[info.Id] = &action;
  }
  const auto on = [this](TReviewAction aAction, std::function<void()> aHandler) {
    FActions[aAction]->SetOnExecute(std::move(aHandler));
  };
  // The handlers are set before the controls and menus exist. That works because they capture this
  // and read the members when the command runs; capturing a button or popup by value here would
  // keep a null pointer.
  on(acDiscardSelection, [this] { FModel.DiscardSelection(); });
  on(acDiscardMenu, [this] { OpenBelow(*FDiscardPopup, FDiscardButton->Handle()); });
  on(acDiscardAll, [this] { FModel.DiscardWhere(mcAll); });
  on(acDiscardUpper, [this] { FModel.DiscardWhere(mcUpperCase); });
  on(acDiscardUpperInSource, [this] { FModel.DiscardWhere(mcUpperCaseInSource); });
  on(acDiscardAbbreviations, [this] { FModel.DiscardWhere(mcAbbreviation); });
  on(acAcceptSelection, [this] { FModel.AcceptSelection(); });
  on(acAcceptAll, [this] { FModel.AcceptAll(); });
  on(acAcceptMenu, [this] { OpenBelow(*FAcceptPopup, FAcceptButton->Handle()); });
  on(acAcceptUpper, [this] { FModel.AcceptWhere(mcUpperCase); });
  on(acAcceptUpperInSource, [this] { FModel.AcceptWhere(mcUpperCaseInSource); });
  on(acAcceptAbbreviations, [this] { FModel.AcceptWhere(mcAbbreviation); });
  on(acInstancePrevious, [this] { FInstanceView->ActionInstancePreviousExecute(); });
  on(acInstanceNext, [this] { FInstanceView->ActionInstanceNextExecute(); });
  on(acLayoutIncFontSize, [this] { ChangeFontSize(EnlargedFontSize(FFontSize)); });
  on(acLayoutDecFontSize, [this] { ChangeFontSize(ReducedFontSize(FFontSize)); });
  on(acLayoutSwapWorkingMode, [this] { SwapWorkingMode(); });
  on(acSpellerCheck, [this] { FModel.SpellerCheck(); });
  on(acHelpAbout, [this] { ShowAbout(); });
  on(acManageAddendums, [this] { ManageAddendums(); });
  on(acAddendumsDir, [this] { SetAddendumsFolder(); });
  on(acHelpHelp, [] { ShowHelp(); });
  for (const TReviewActionInfo& info : ReviewActions()) {
    if (const std::optional<TExportCommand> command = ExportCommandOf(info.Id)) {
      on(info.Id, [this, command] {
        TOfficeAutomation automation;
        ExportWordList(FModel, *command, automation, ReviewDialogCaption());
      });
    }
  }
  // The update runs MainActionListUpdate, which goes through the views and popups, so those have
  // to exist before the action list is first updated.
  Actions().SetOnUpdate([this] { MainActionListUpdate(); });
}

void TReviewWindow::CreateControls() {
  const HFONT font = nullptr;  // every control takes the form's font in ChangeFontSize
  // Made at their design places; the panels' layouts place them from then on.
  const auto Scaled = [this](const TLayoutRule& aRule) {
    const TDesignRect& r = aRule.Design;
    return ScaleRect(r.Left, r.Top, r.Width, r.Height);
  };
  FStatusBar = std::make_unique<TStatusBar>(Handle(), font);
  Layout().Align(FStatusBar->Handle(), TAlign::Bottom);

  // The main panel comes first in the tab order, the buttons on the right after it.
  RECT client{};
  GetClientRect(Handle(), &client);
  FMainPanel = std::make_unique<TPanel>(Handle(), client);
  FRightPanel = std::make_unique<TPanel>(Handle(), ScaleRect(0, 0, kRightPanelWidth, 100),
                                         TPanel::TBevel::RaisedInner);
  Layout().Align(FRightPanel->Handle(), TAlign::Right);
  Layout().Align(FMainPanel->Handle(), TAlign::Client);
  // Applied at once, because the client area of the main panel is read just below to place the two
  // panels inside it.
  Layout().Apply();

  const HWND main = FMainPanel->Handle();
  RECT mainClient{};
  GetClientRect(main, &mainClient);
  FWordListPanel = std::make_unique<TPanel>(main, mainClient);
  // Placed against the bottom edge of the main panel, the full width of it, before the splitter is
  // made: the splitter is given this panel as the one whose height it changes.
  FSegmentPanel = std::make_unique<TPanel>(
      main,
      RECT{0, mainClient.bottom - Scale(kSegmentPanelHeight), mainClient.right, mainClient.bottom});
  FMainPanel->Layout().Align(FSegmentPanel->Handle(), TAlign::Bottom);
  FSplitter = std::make_unique<TSplitter>(main, FMainPanel->Layout(), FSegmentPanel->Handle(),
                                          kSplitterHeight, kSplitterMinimum);
  FMainPanel->Layout().Align(FWordListPanel->Handle(), TAlign::Client);
  FMainPanel->Layout().Apply();

  // The word-list panel: each label just before the list it names, so that its
  // accelerator reaches the list.
  const HWND panel = FWordListPanel->Handle();
  FOptionsFrame =
      std::make_unique<TOptionsFrame>(panel, Scaled(kWordListPanelRules[wcOptionsFrame]));
  // Apply hands the options shown in the strip to the dialog model. The strip does not change the
  // word lists itself.
  FOptionsFrame->Model().SetOnApply(
      [this](TSpellerConfirmOptionsFrame& aFrame) { FModel.OptionsFrameApply(aFrame.Options()); });
  FWordListLabel = TLabel(
      CreateLabel(panel, L"&Unknown Words", Scaled(kWordListPanelRules[wcWordListLabel]), font));
  SetWindowLongPtrW(FWordListLabel.Handle(), GWLP_ID, idWordListLabel);
  FWordList = std::make_unique<TWordListView>(panel, idWordList,
                                              Scaled(kWordListPanelRules[wcWordList]), FModel);
  const auto glyphFont = [this](int aPixels) { return ArrowFont(aPixels, Dpi()); };
  // Each arrow and menu button carries the command id of its action, so a click arrives as that
  // command and runs the same handler as the menu item or shortcut.
  FDiscardButton = &AddGlyphButton(std::make_unique<TGlyphButton>(
      panel, L"\u25BA", L"Discard selected words", Scaled(kWordListPanelRules[wcDiscardButton]),
      static_cast<int>(FActions[acDiscardSelection]->CommandId()), glyphFont(kArrowGlyphPixels)));
  FDiscardMenuButton = &AddGlyphButton(std::make_unique<TGlyphButton>(
      panel, Wide(ReviewActionInfo(acDiscardMenu).Caption), L"Discard words by kind",
      Scaled(kWordListPanelRules[wcDiscardMenuButton]),
      static_cast<int>(FActions[acDiscardMenu]->CommandId()), glyphFont(kMenuGlyphPixels)));
  FAcceptButton = &AddGlyphButton(std::make_unique<TGlyphButton>(
      panel, L"\u25C4", L"Accept selected words", Scaled(kWordListPanelRules[wcAcceptButton]),
      static_cast<int>(FActions[acAcceptSelection]->CommandId()), glyphFont(kArrowGlyphPixels)));
  FAcceptMenuButton = &AddGlyphButton(std::make_unique<TGlyphButton>(
      panel, Wide(ReviewActionInfo(acAcceptMenu).Caption), L"Accept words by kind",
      Scaled(kWordListPanelRules[wcAcceptMenuButton]),
      static_cast<int>(FActions[acAcceptMenu]->CommandId()), glyphFont(kMenuGlyphPixels)));
  FActions[acDiscardSelection]->BindButton(FDiscardButton->Handle(), false);
  FActions[acAcceptSelection]->BindButton(FAcceptButton->Handle(), false);
  FActions[acDiscardMenu]->BindButton(FDiscardMenuButton->Handle(), false);
  // The menu buttons draw their action's caption as their glyph, so a change of the caption has to
  // be passed on to SetGlyph. The two arrow buttons have fixed glyphs and need no such sink.
  FActions[acDiscardMenu]->BindCaptionSink(
      [this](const std::wstring& aCaption) { FDiscardMenuButton->SetGlyph(aCaption); });
  FActions[acAcceptMenu]->BindButton(FAcceptMenuButton->Handle(), false);
  FActions[acAcceptMenu]->BindCaptionSink(
      [this](const std::wstring& aCaption) { FAcceptMenuButton->SetGlyph(aCaption); });

  // Empty for now. The layout rule of this label picks the caption by the width of the list and
  // the working mode, and sets it together with the bounds.
  FExcludedLabel =
      TLabel(CreateLabel(panel, L"", Scaled(kWordListPanelRules[wcExcludedLabel]), font));
  SetWindowLongPtrW(FExcludedLabel.Handle(), GWLP_ID, idExcludedLabel);
  // The model's order, not the box's own sorting; strings kept by the box so that
  // type-ahead and screen readers work.
  FExcludedListBox = FWordListPanel->AddControl(
      L"LISTBOX", L"",
      LBS_HASSTRINGS | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
          WS_TABSTOP,
      WS_EX_CLIENTEDGE, Scaled(kWordListPanelRules[wcExcludedList]), idExcludedListBox, font);
  // The expanded options frame lies over the controls below it: they must not paint on it.
  for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The loop runs once, after the last control of this panel has been made. A control added to
    // the panel further down would miss the style and could paint over the open strip.
    if (child != FOptionsFrame->Handle())
      SetWindowLongPtrW(child, GWL_STYLE, GetWindowLongPtrW(child, GWL_STYLE) | WS_CLIPSIBLINGS);
  }
  FWordListPanel->SetOnResize([this] { RepaintWordListPanel(); });

  // FFont is still empty here; ChangeFontSize gives the view its font at the end of construction.
  FInstanceView = std::make_unique<TInstanceView>(FSegmentPanel->Handle(), FFont.get(), Dpi());
  FSegmentPanel->SetOnResize([this] { FInstanceView->SegmentPanelResize(); });
  // The word list asks for the current instance number when it needs it, so the number has a
  // single home in the instance view.
  FWordList->SetInstanceNumberSource([this] { return FInstanceView->InstanceNumber(); });
  TWordListView::TEvents events;
  // A double-click takes the same way as the button and the menu item, through the action and not
  // straight to the model.
  events.OnDoubleClick = [this] { FActions[acDiscardSelection]->Execute(); };
  FWordList->SetEvents(std::move(events));

  const HWND right = FRightPanel->Handle();
  FOkButton = CreateButton(right, L"OK", Scaled(kRightPanelRules[rcOkButton]), IDOK, font);
  FCancelButton =
      CreateButton(right, L"Cancel", Scaled(kRightPanelRules[rcCancelButton]), IDCANCEL, font);
  FHelpButton = CreateButton(right, Wide(ReviewActionInfo(acHelpHelp).Caption),
                             Scaled(kRightPanelRules[rcHelpButton]),
                             static_cast<int>(FActions[acHelpHelp]->CommandId()), font);
  FAboutButton = CreateButton(right, Wide(ReviewActionInfo(acHelpAbout).Caption),
                              Scaled(kRightPanelRules[rcAboutButton]),
                              static_cast<int>(FActions[acHelpAbout]->CommandId()), font);
  SetDefaultButton(FOkButton);
  SetCancelButton(FCancelButton);
  // These results end the modal loop and reach CloseQuery, which lets mrOk pass without a
  // question.
  SetButtonModalResult(FOkButton, mrOk);
  SetButtonModalResult(FCancelButton, mrCancel);
  FActions[acHelpHelp]->BindButton(FHelpButton);
  FActions[acHelpAbout]->BindButton(FAboutButton);
}

void TReviewWindow::CreateMenus() {
  // A menu is written down in full, whatever commands are available, and a left-out one turns into
  // a separator. The lists built with it therefore have to go through Tidy. The optional name is
  // what Find looks for later.
  const auto item = [this](TReviewAction aAction, std::wstring aName = {}) {
    if (FActions[aAction] == nullptr)
      return MenuSeparator();  // a left-out command; Tidy drops the gap
    return MenuAction(*FActions[aAction], std::move(aName));
  };
  // Makes a new submenu at each call, since the two list popups hold one each.
  const auto settings = [&] {
    return MenuSubmenu(L"Settings",
                       {item(acLayoutIncFontSize), item(acLayoutDecFontSize), MenuSeparator(),
                        item(acLayoutSwapWorkingMode), MenuSeparator(), item(acAddendumsDir)});
  };
  // If acManageAddendums is left out, the first submenu holds one separator; Tidy empties it and
  // then drops the submenu itself.
  SetMainMenu(Tidy({
      MenuSubmenu(L"Addendums", {item(acManageAddendums)}),
      MenuSubmenu(L"Settings", {item(acLayoutSwapWorkingMode), item(acAddendumsDir)}),
      MenuSubmenu(L"Help", {item(acHelpHelp), item(acHelpAbout)}),
  }));
  FMainPopup = &AddPopupMenu(Tidy({item(acInstancePrevious), item(acInstanceNext), MenuSeparator(),
                                   item(acLayoutIncFontSize), item(acLayoutDecFontSize),
                                   MenuSeparator(), item(acLayoutSwapWorkingMode)}));
  // The names given here are looked up in ApplyModeCaptions and MainActionListUpdate. A name that
  // is not found is passed over in silence, so a change on one side alone would leave the item
  // with a stale caption or state.
  FWordListPopup = &AddPopupMenu(Tidy({
      item(acDiscardSelection, L"miWordListDiscardSelection"),
      item(acDiscardAll, L"miWordListDiscardAll"),
      MenuSubmenu(
          L"Discard",
          {item(acDiscardUpper), item(acDiscardUpperInSource), item(acDiscardAbbreviations)},
          L"miWordListDiscard"),
      MenuSeparator(),
      item(acInstancePrevious),
      item(acInstanceNext),
      MenuSeparator(),
      MenuSubmenu(L"Export",
                  {item(acDiscardOpenMSWord), item(acDiscardOpenMSExcel), MenuSeparator(),
                   item(acDiscardCopy)},
                  L"miWordListExport"),
      settings(),
      MenuSeparator(),
      item(acManageAddendums),
  }));
  FExcludedPopup = &AddPopupMenu(Tidy({
      item(acAcceptSelection, L"miExcludedAcceptSelection"),
      item(acAcceptAll, L"miExcludedAcceptAll"),
      MenuSubmenu(L"Accept",
                  {item(acAcceptUpper), item(acAcceptUpperInSource), item(acAcceptAbbreviations)},
                  L"miExcludedAccept"),
      MenuSeparator(),
      item(acInstancePrevious),
      item(acInstanceNext),
      MenuSeparator(),
      MenuSubmenu(L"Export",
                  {item(acAcceptOpenMSWord), item(acAcceptOpenMSExcel), MenuSeparator(),
                   item(acAcceptCopy)},
                  L"miExcludedExport"),
      settings(),
      MenuSeparator(),
      item(acManageAddendums),
  }));
  FDiscardPopup = &AddPopupMenu(
      Tidy({item(acDiscardSelection), item(acDiscardAll), MenuSeparator(), item(acDiscardUpper),
            item(acDiscardUpperInSource), item(acDiscardAbbreviations)}));
  FAcceptPopup = &AddPopupMenu(
      Tidy({item(acAcceptSelection), item(acAcceptAll), MenuSeparator(), item(acAcceptUpper),
            item(acAcceptUpperInSource), item(acAcceptAbbreviations)}));
  // Tells where the menu opens when it is called from the keyboard. The word list answers in
  // screen coordinates, while this function, like ExcludedCaretPoint for the other list, returns a
  // point in the list's client area.
  SetContextMenu(FWordList->Handle(), *FWordListPopup, [this] {
    POINT point = FWordList->ContextMenuPoint();
    ScreenToClient(FWordList->Handle(), &point);
    return point;
  });
  SetContextMenu(FExcludedListBox, *FExcludedPopup, [this] { return ExcludedCaretPoint(); });
  SetFormContextMenu(*FMainPopup);
}

// Without a mode change the form's own captions are used and aMode has no effect.
void TReviewWindow::ApplyModeCaptions(bool aModeChanged, TWorkingMode aMode) {
  const TModeCaptions captions = aModeChanged ? ModeCaptions(aMode) : FormModeCaptions();
  const auto set = [](TMenu& aMenu, const wchar_t* aName, const std::u16string& aCaption,
                      bool aVisible = true) {
    // An item that Tidy has dropped is not found and is left out here.
    if (TMenuItem* item = aMenu.Find(aName)) {
      item->Caption = Wide(aCaption);
      item->Visible = aVisible;
    }
  };
  set(*FWordListPopup, L"miWordListDiscardSelection", captions.WordListDiscardSelection);
  set(*FWordListPopup, L"miWordListDiscardAll", captions.WordListDiscardAll);
  set(*FWordListPopup, L"miWordListDiscard", captions.WordListDiscard,
      captions.WordListDiscardVisible);
  set(*FExcludedPopup, L"miExcludedAcceptSelection", captions.ExcludedAcceptSelection);
  set(*FExcludedPopup, L"miExcludedAcceptAll", captions.ExcludedAcceptAll);
  set(*FExcludedPopup, L"miExcludedAccept", captions.ExcludedAccept);
  // Set on the actions and not on menu items, because two menus share these commands: the Discard
  // submenu of the word list's popup and the popup of the discard button.
  for (TReviewAction action : {acDiscardUpper, acDiscardUpperInSource, acDiscardAbbreviations})
    FActions[action]->SetVisible(captions.DiscardClassesVisible);
}

// The one way to a new font, used at creation, on activation, for a DPI change and by the two font
// size commands. It gives the font to the controls first and then lays the panels out by measuring
// with it.
void TReviewWindow::ChangeFontSize(int aSize) {
  FFontSize = aSize;
  // Held in a local until the controls have switched. Moving it into FFont at once would delete
  // the old font while the controls still use it.
  UniqueFont font = CreateFontByName(FormFontFace(), aSize, Dpi());
  const HFONT handle = font.get();
  for (HWND control : {FWordListLabel.Handle(), FExcludedLabel.Handle(), FExcludedListBox,
                       FOkButton, FCancelButton, FHelpButton, FAboutButton, FStatusBar->Handle()}) {
    // FALSE holds back a repaint for each control; the redraw of the whole window at the end
    // covers them.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(handle), FALSE);
  }
  FWordList->SetFont(handle);
  FInstanceView->SetFont(handle, Dpi());
  // Has to come before LayoutWordListPanel, whose first rule asks the frame for its collapsed
  // height, and that height comes from the new font.
  FOptionsFrame->SetFontSize(handle);
  // The controls have let go of the old font now.
  FFont = std::move(font);
  // FFont has to be the new font by now, since the layout rules measure with it. The right panel
  // goes first: its width decides how much room is left for the word list panel.
  LayoutRightPanel();
  LayoutWordListPanel();
  FInstanceView->SegmentPanelResize();
  // Every control repaints in the new font, and nothing stays where a label was before.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Applies the rules to the size the panel has now. The repaint after it clears what moved controls
// leave behind.
void TReviewWindow::LayoutWordListPanel() {
  FWordListPanel->Layout().Apply();
  RepaintWordListPanel();
}

// Marks the panel and its children for painting but does not paint them here, so several calls in
// a row end in one paint.
void TReviewWindow::RepaintWordListPanel() {
  RedrawWindow(FWordListPanel->Handle(), nullptr, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Ties the rows of the two tables to real windows. A control may bring a function that measures
// its extent and one that places it; both are called again at each layout, so they see the font,
// captions and panel size of that moment. An extent of -1 marks the direction that the rule
// settles by itself.
void TReviewWindow::SetLayoutRules() {
  using TRuled = TLayout::TRuledControl;
  // The extents that follow the font; until it exists, the design's.
  const auto given = [this](auto aExtent) {
    // Tests FFont at each call and not when the rules are set: SetLayoutRules runs before the
    // first ChangeFontSize.
    return [this, aExtent](const TLayoutArea& aArea, std::span<const TPlacedRect> aPlaced) {
      return FFont ? aExtent(aArea, aPlaced) : TGivenExtent{};
    };
  };
  const auto textHeight = [this] { return static_cast<int>(MeasureText(FFont.get(), L"Ay").cy); };
  std::vector<TRuled> panel(wcCount);
  panel[wcOptionsFrame] = {
      FOptionsFrame->Handle(), given([this](const TLayoutArea&, std::span<const TPlacedRect>) {
        // The collapsed height counts even while the strip is open. The labels and lists are
        // placed from its end, so they stay where they are and the open strip covers them.
        return TGivenExtent{-1, FOptionsFrame->CollapsedHeight()};
      }),
      [this](const RECT& aBounds) {
        // The strip gets a position and a collapsed width but no height, because it works out its
        // own size from whether it is expanded.
        FOptionsFrame->Place(aBounds.left, aBounds.top, aBounds.right - aBounds.left);
      }};
  panel[wcWordListLabel] = {
      FWordListLabel.Handle(),
      given([this, textHeight](const TLayoutArea&, std::span<const TPlacedRect>) {
        // The caption is fixed, so it is measured as written here; it has to match the text the
        // label was created with.
        return TGivenExtent{LabelWidth(FFont.get(), L"&Unknown Words") + Scale(kWordListLabelSlack),
                            textHeight()};
      }),
      [this](const RECT& aBounds) { FWordListLabel.SetBounds(aBounds); }};
  panel[wcExcludedList] = {FExcludedListBox,
                           given([this](const TLayoutArea& aArea, std::span<const TPlacedRect>) {
                             // The width depends on the panel, so it is worked out again when the
                             // window is resized, and not just for a new font.
                             return TGivenExtent{ExcludedListWidth(aArea.Width), -1};
                           }),
                           nullptr};
  panel[wcDiscardMenuButton] = {FDiscardMenuButton->Handle(), nullptr, nullptr};
  panel[wcAcceptMenuButton] = {FAcceptMenuButton->Handle(), nullptr, nullptr};
  panel[wcDiscardButton] = {FDiscardButton->Handle(), nullptr, nullptr};
  panel[wcAcceptButton] = {FAcceptButton->Handle(), nullptr, nullptr};
  panel[wcWordList] = {FWordList->Handle(), nullptr, nullptr};
  // The caption that fits the list below it (the short form when the list is narrow).
  panel[wcExcludedLabel] = {
      FExcludedLabel.Handle(),
      given([this](const TLayoutArea&, std::span<const TPlacedRect> aPlaced) {
        const HFONT font = FFont.get();
        // Measuring also chooses the text: the caption is kept in FExcludedCaption for the placing
        // function below, which sets text and bounds in one step. The list's width can be read
        // here because its rule comes earlier in the table.
        FExcludedCaption = Wide(FitExcludedLabelCaption(
            FModel.WorkingMode(), aPlaced[wcExcludedList].Width(),
            [font](std::u16string_view aCaption) { return CaptionWidth(font, aCaption); }));
        return TGivenExtent{LabelWidth(font, FExcludedCaption), -1};
      }),
      [this](const RECT& aBounds) { FExcludedLabel.Set(FExcludedCaption, aBounds); }};
  FWordListPanel->Layout().SetRules(kWordListPanelLayout, std::move(panel), Dpi());

  // The four buttons get the same width, that of the widest caption, so they stay aligned whatever
  // their texts are.
  const auto button = [&](HWND aButton) {
    return TRuled{
        aButton, given([this, textHeight](const TLayoutArea&, std::span<const TPlacedRect>) {
          return TGivenExtent{
              RightButtonWidth(),
              std::max(Scale(kRightButton.Height), textHeight() + Scale(kButtonTextMarginHeight))};
        }),
        nullptr};
  };
  FRightPanel->Layout().SetRules(
      kRightPanelLayout,
      {button(FOkButton), button(FCancelButton), button(FHelpButton), button(FAboutButton)}, Dpi());
}

int TReviewWindow::ExcludedListWidth(int aPanelWidth) const {
  // As wide as the font needs, but never more than a quarter of the panel: the word list
  // keeps the room it needs for its three columns.
  const int designed = Scale(kExcludedWidth);
  const int forFont = std::min(FontScaledWidth(FFont.get(), kExcludedWidth, Dpi()),
                               std::max(designed, aPanelWidth / 4));
  // A width kept from an earlier review stays when it is wider than the font needs.
  return std::max(forFont, Scale(FExcludedWidth96));
}

// Reads the captions from the buttons themselves, so the width follows whatever text they show. A
// caption is measured up to 63 characters, the room in the buffer less the closing null.
int TReviewWindow::RightButtonWidth() const {
  int caption = 0;
  for (HWND button : {FOkButton, FCancelButton, FHelpButton, FAboutButton}) {
    wchar_t text[64] = {};
    GetWindowTextW(button, text, 64);
    caption = std::max(caption, LabelWidth(FFont.get(), text));
  }
  return std::max(Scale(kRightButton.Width), caption + Scale(kButtonTextMargin));
}

void TReviewWindow::LayoutRightPanel() {
  FRightPanel->Layout().Apply();
  // The panel's width is worked out from the buttons' and set on the form's layout, which shares
  // the window's width between this panel and the main one.
  Layout().SetAlignedSize(FRightPanel->Handle(), RightButtonWidth() + Scale(kRightPanelRoom));
}

// Applies the one rule again, which fits the caption anew for the current mode and list width
// without moving the other controls.
void TReviewWindow::UpdateExcludedLabel() {
  FWordListPanel->Layout().ApplyRule(wcExcludedLabel);
}

// The model has to have its new mode already, since the label's caption is taken from FModel and
// not from aMode.
void TReviewWindow::WorkingModeChanged(TWorkingMode aMode) {
  UpdateExcludedLabel();
  ApplyModeCaptions(true, aMode);
}

void TReviewWindow::SwapWorkingMode() {
  const TWorkingMode mode = SwappedWorkingMode(FModel.WorkingMode());
  FModel.SetWorkingMode(mode);
  // The lists are exchanged and shown before the message tells the user why.
  UpdateWindow(Handle());
  // Remembered before the message box takes the focus away.
  const HWND focused = GetFocus();
  platform::ShowMessage(WorkingModeMessage(mode), kSpellerMessageTitle,
                        platform::MessageIcon::Information);
  // A box without owner hands the activation to no one when it closes (Wine does so); the
  // user goes on where the command was given.
  if (GetActiveWindow() != Handle())
    SetActiveWindow(Handle());
  // The focus goes back only to a control inside this window; a handle from elsewhere, or of a
  // control that has gone meanwhile, is left alone.
  if (focused != nullptr && IsChild(Handle(), focused))
    SetFocus(focused);
}

void TReviewWindow::ShowAbout() {
  // Must come before the box opens: it lets FormActivate tell the return from this window apart
  // from a switch back from another program.
  FActivation.OwnWindowOpening();
  TBaseAboutDialog::Execute(Handle(), 0, {});
}

// Opens the menu one pixel right of the button's left edge and one below its bottom, in screen
// coordinates.
void TReviewWindow::OpenBelow(TMenu& aMenu, HWND aArrowButton) {
  RECT button{};
  GetWindowRect(aArrowButton, &button);
  aMenu.PopupAt(Handle(), POINT{button.left + 1, button.bottom + 1});
  // The click left the keyboard on the button, which has no work: back to the list, whose
  // shortcuts then work again, however the menu closed.
  FocusLastActiveList(rlWordList);
}

void TReviewWindow::FormActivate() {
  // Switching back from another program, or a message box closing, keeps what the user
  // set; only the first showing makes the first rows current.
  switch (FActivation.Activated()) {
    case TActivationKind::None:
      return;
    case TActivationKind::FirstShowing: {
      ChangeFontSize(kReviewFontSizeAtActivation);
      // The model's selection is set first, then the lists are filled from it, and the focus comes
      // last, so the list that gets the focus already shows its current row.
      const TActiveList focus = ApplyActivationSelection(FModel);
      RefreshLists();
      FocusList(focus);
      // Taken after the activation selection, so what the showing itself set belongs to the state
      // that CloseQuery compares with.
      FChanges.Remember(FModel);
      // From here on, hiding the window stores its layout. A window that was never activated would
      // otherwise overwrite the kept layout with its creation sizes.
      FShownOnce = true;
      RestoreLayout({kMinimumSize, kSplitterMinimum + kSplitterHeight, kExcludedWidth});
      return;
    }
    case TActivationKind::ReturnFromOwnWindow: {
      ChangeFontSize(kReviewFontSizeAtActivation);
      // The button that opened the window (About) holds no work: the user goes on in the
      // list that was active. Any other control keeps the focus it had.
      const HWND focus = GetFocus();
      // The tests run from left to right, so the message is not sent without a focus window. The
      // dialog code tells push buttons apart from lists and other controls.
      if (focus == nullptr || !IsChild(Handle(), focus) ||
          (SendMessageW(focus, WM_GETDLGCODE, 0, 0) &
           (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        FocusLastActiveList(rlWordList);
      }
      return;
    }
  }
}

TActiveList TReviewWindow::ListOfWindow(HWND aWindow) const {
  // The null test comes first because the list box handle is null until the control is made, and
  // "no window" would then be taken for the excluded list.
  if (aWindow != nullptr && aWindow == FWordList->Handle())
    return TActiveList::WordList;
  if (aWindow != nullptr && aWindow == FExcludedListBox)
    return TActiveList::ExcludedList;
  return TActiveList::None;
}

void TReviewWindow::FocusChanged(HWND aLost, HWND aGained) {
  const TActiveList lost = ListOfWindow(aLost);
  const TActiveList gained = ListOfWindow(aGained);
  // The shortcuts of the list that was left go before the other list's are assigned, so the two
  // sets are not in force together.
  if (lost != TActiveList::None)
    RemoveListShortcuts(FFocus.Leave(lost));
  if (gained != TActiveList::None) {
    // The model takes over the box's selection and caret before the list becomes the active one,
    // so commands work on what the box shows.
    if (gained == TActiveList::ExcludedList)
      ReadExcludedSelection();
    AssignListShortcuts(FFocus.Enter(gained));
  }
}

void TReviewWindow::AssignListShortcuts(std::span<const TListShortcut> aShortcuts) {
  for (const TListShortcut& s : aShortcuts) {
    if (TAction* action = FActions[s.Action])
      action->SetShortcut(FormShortcut(s.Shortcut));
  }
}

void TReviewWindow::RemoveListShortcuts(std::span<const TListShortcut> aShortcuts) {
  for (const TListShortcut& s : aShortcuts) {
    TAction* action = FActions[s.Action];
    // Takes away a shortcut only while it is still the one the list assigned; one that was changed
    // in the meantime stays.
    if (action != nullptr && action->Shortcut() == FormShortcut(s.Shortcut))
      action->SetShortcut({});
  }
}

void TReviewWindow::FocusList(TActiveList aList) {
  // TActiveList::None counts as the word list here.
  const HWND list = aList == TActiveList::ExcludedList ? FExcludedListBox : FWordList->Handle();
  // A window counts as visible only if its parents are too, so this does nothing before the form
  // is shown.
  if (IsWindowVisible(list))
    SetFocus(list);
}

void TReviewWindow::FocusLastActiveList(TReviewList aWhenNone) {
  TActiveList list = FFocus.ActiveList();
  if (list == TActiveList::None)
    list = aWhenNone == rlExcludedList ? TActiveList::ExcludedList : TActiveList::WordList;
  FocusList(list);
}

// Runs when the window is idle. The strip and the selection are settled first, and the state for
// enabling the actions is read after them, so that one pass is enough to show the result.
void TReviewWindow::MainActionListUpdate() {
  // Focus that left the expanded options frame drops its edits and closes it.
  HWND focus = GetFocus();
  // While the focus is in another window or nowhere, the form's own focused control stands in for
  // it. Switching away from an open strip is therefore not by itself taken as leaving it.
  if (focus == nullptr || !IsChild(Handle(), focus))
    focus = FocusedControl();
  if (!FOptionsFrame->Contains(focus))
    FOptionsFrame->Model().FocusLeft();
  FOptionsFrame->Update();
  // The call may change the model's selection, and the word list is refreshed when it answers
  // true.
  if (SelectionFollowsFocusMark(FModel))
    FWordList->Refresh();
  FWordList->CheckColumnFit();
  // Read once for the whole pass, so the actions and the submenus are judged by the same state.
  const TReviewEnablingState state = ReviewEnablingStateOf(FModel, FFontSize);
  for (const TReviewActionInfo& info : ReviewActions()) {
    if (TAction* action = FActions[info.Id])
      action->SetEnabled(ReviewActionEnabled(info.Id, state));
  }
  // Submenus have no action behind them, so they are found by name and enabled here. One that Tidy
  // dropped is not found.
  if (TMenuItem* item = FWordListPopup->Find(L"miWordListDiscard"))
    item->Enabled = ReviewSubmenuEnabled(smWordListDiscard, state);
  if (TMenuItem* item = FExcludedPopup->Find(L"miExcludedAccept"))
    item->Enabled = ReviewSubmenuEnabled(smExcludedAccept, state);
  if (TMenuItem* item = FWordListPopup->Find(L"miWordListExport"))
    item->Enabled = ReviewSubmenuEnabled(smWordListExport, state);
  if (TMenuItem* item = FExcludedPopup->Find(L"miExcludedExport"))
    item->Enabled = ReviewSubmenuEnabled(smExcludedExport, state);
  // Refresh stands first in the condition so that the instance view is brought up to date in each
  // pass; the word list repaints only if that changed something and it has the focus.
  if (FInstanceView->Refresh(FModel, FFocus.ActiveList()) && FWordList->HasFocus())
    FWordList->Repaint();
}

// Updates may be nested. The counter lets the outermost call stop the painting of both lists, and
// the calls inside it just count.
void TReviewWindow::BeginUpdate() {
  if (FUpdateDepth++ == 0) {
    FWordList->BeginUpdate();
    SendMessageW(FExcludedListBox, WM_SETREDRAW, FALSE, 0);
  }
}

void TReviewWindow::EndUpdate() {
  // After two calls of BeginUpdate the first EndUpdate lowers the depth from 2 to 1 and returns;
  // the second reaches 0 and goes on. An EndUpdate without a beginning is ignored and does not
  // make the depth negative.
  if (FUpdateDepth == 0 || --FUpdateDepth > 0)
    return;
  // The refill comes before the word list paints again, so the user sees the finished list and not
  // the steps to it.
  if (FRefreshPending)
    RefreshLists();
  FWordList->EndUpdate();
  SendMessageW(FExcludedListBox, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(FExcludedListBox, nullptr, TRUE);
}

void TReviewWindow::ListsChanged() {
  // However many changes come inside an update, they leave one mark and cost one refill at its
  // end.
  if (FUpdateDepth > 0)
    FRefreshPending = true;
  else
    RefreshLists();
}

void TReviewWindow::MakeRowVisible(std::int32_t aRow) {
  // Inside an update the list may not hold the row yet, so its number is kept; of several, the
  // last one counts. RefreshLists shows it after filling the list.
  if (FUpdateDepth > 0)
    FRowToShow = aRow;
  else
    FWordList->MakeRowVisible(aRow);
}

void TReviewWindow::RefreshLists() {
  // Cleared first, as the refill below covers the changes reported so far.
  FRefreshPending = false;
  FWordList->Refresh();
  RefreshExcludedList();
  if (FRowToShow) {
    FWordList->MakeRowVisible(*FRowToShow);
    FRowToShow.reset();
  }
}

void TReviewWindow::RefreshExcludedList() {
  const TExcludedList& excluded = FModel.Excluded();
  const std::size_t count = static_cast<std::size_t>(excluded.Count());
  // FShownEntries mirrors what the box holds now. Comparing it with the model finds the one
  // stretch that differs, so a small change does not refill the box and lose its scroll position.
  const TExcludedListChange change = DiffExcludedList(FShownEntries, excluded);
  // WM_SETREDRAW does not count its calls: switching painting on here inside an update would end
  // the outer hold too early. So this method switches it only when no update is open.
  const bool redraw = FUpdateDepth == 0;
  if (redraw)
    SendMessageW(FExcludedListBox, WM_SETREDRAW, FALSE, 0);
  const auto text = [&](std::size_t aEntry) {
    return reinterpret_cast<LPARAM>(excluded[static_cast<std::int32_t>(aEntry)].Text.c_str());
  };
  if (change.Rebuild) {
    SendMessageW(FExcludedListBox, LB_RESETCONTENT, 0, 0);
    std::size_t characters = 0;
    // LB_INITSTORAGE wants the number of entries and the bytes for their text, closing nulls
    // included. "ab" and "cde" come to 3 + 4 = 7 characters, 14 bytes. Reserving them spares the
    // box repeated growing in a long list.
    for (std::size_t i = 0; i < count; ++i)
      characters += excluded[static_cast<std::int32_t>(i)].Text.size() + 1;
    SendMessageW(FExcludedListBox, LB_INITSTORAGE, count, characters * sizeof(wchar_t));
    for (std::size_t i = 0; i < count; ++i)
      SendMessageW(FExcludedListBox, LB_ADDSTRING, 0, text(i));
  } else {
    // The index stays the same because the later entries move up after each deletion. With At 1,
    // Removed 2 and Added 1, a b c d loses b and then c, and the new entry goes in at 1, before d.
    for (std::size_t i = 0; i < change.Removed; ++i)
      SendMessageW(FExcludedListBox, LB_DELETESTRING, change.At, 0);
    // The entries before At are the same in box and model, so the model's index is also the place
    // in the box.
    for (std::size_t i = 0; i < change.Added; ++i)
      SendMessageW(FExcludedListBox, LB_INSERTSTRING, change.At + i, text(change.At + i));
  }
  // The mirror must follow each change of the box; the next comparison would otherwise delete or
  // insert at wrong places.
  ApplyExcludedListChange(FShownEntries, excluded, change);
  // -1 clears the whole selection, and the model's runs are then marked anew. Messages sent by the
  // program raise no LBN_SELCHANGE, so this does not write back into the model halfway through.
  SendMessageW(FExcludedListBox, LB_SETSEL, FALSE, -1);
  // Both ends belong to the range: a run from 2 to 4 marks three entries. Working by runs keeps a
  // large selection down to a few messages.
  for (const TIndexRun& run : SelectedRuns(excluded)) {
    SendMessageW(FExcludedListBox, LB_SELITEMRANGEEX, static_cast<WPARAM>(run.First), run.Last);
  }
  // A negative index means that no entry is current. FALSE asks the box to scroll until the entry
  // is fully visible.
  if (excluded.ItemIndex() >= 0)
    SendMessageW(FExcludedListBox, LB_SETCARETINDEX, static_cast<WPARAM>(excluded.ItemIndex()),
                 FALSE);
  if (redraw) {
    SendMessageW(FExcludedListBox, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FExcludedListBox, nullptr, TRUE);
  }
}

void TReviewWindow::ReadExcludedSelection() {
  const auto count = static_cast<int>(SendMessageW(FExcludedListBox, LB_GETSELCOUNT, 0, 0));
  // The box answers an error with -1, which counts as no selection here. The vector has to hold
  // count integers, as the box writes that many into it.
  std::vector<int> selected(static_cast<std::size_t>(std::max(count, 0)));
  if (count > 0) {
    SendMessageW(FExcludedListBox, LB_GETSELITEMS, static_cast<WPARAM>(count),
                 reinterpret_cast<LPARAM>(selected.data()));
  }
  // The model's selection is replaced, not added to, so entries the user has deselected go as
  // well.
  FModel.ClearExcludedSelection();
  for (int index : selected)
    FModel.SetExcludedSelected(index, true);
  // In an empty list a caret index would name an entry that does not exist.
  if (FModel.Excluded().Count() > 0) {
    FModel.SetExcludedItemIndex(
        static_cast<std::int32_t>(SendMessageW(FExcludedListBox, LB_GETCARETINDEX, 0, 0)));
  }
}

void TReviewWindow::ExcludedListBoxDblClick() {
  // LB_ITEMFROMPOINT answers in 16 bits; the top index and the item height do not.
  const DWORD position = GetMessagePos();
  // The halves are signed: on a monitor left of the main one, 65526 in the low word means -10.
  POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  ScreenToClient(FExcludedListBox, &point);
  const auto top = static_cast<long long>(SendMessageW(FExcludedListBox, LB_GETTOPINDEX, 0, 0));
  const auto itemHeight =
      static_cast<long long>(SendMessageW(FExcludedListBox, LB_GETITEMHEIGHT, 0, 0));
  if (point.y < 0 || itemHeight <= 0)
    return;
  // With top index 100, a row height of 16 and a click at 45, the entry is 100 + 45 / 16 = 102. A
  // double-click in the blank space below the last entry gives an index past the end and does
  // nothing.
  const long long entry = top + point.y / itemHeight;
  if (entry < FModel.Excluded().Count())
    FActions[acAcceptSelection]->Execute();
}

POINT TReviewWindow::ExcludedCaretPoint() const {
  const auto caret = static_cast<long long>(SendMessageW(FExcludedListBox, LB_GETCARETINDEX, 0, 0));
  const auto top = static_cast<long long>(SendMessageW(FExcludedListBox, LB_GETTOPINDEX, 0, 0));
  const auto itemHeight =
      static_cast<long long>(SendMessageW(FExcludedListBox, LB_GETITEMHEIGHT, 0, 0));
  RECT client{};
  GetClientRect(FExcludedListBox, &client);
  // The lower edge of the caret's row, so the menu opens under it: with the caret at 5, the top at
  // 3 and rows of 16 pixels, that is 48. A caret scrolled out of sight gives the list's corner
  // instead.
  const long long y = (caret - top + 1) * itemHeight;
  if (caret < top || y > client.bottom)
    return POINT{0, 0};
  return POINT{Scale(8), static_cast<LONG>(y)};
}

void TReviewWindow::ShowCheckProgress(std::int32_t aMaximum) {
  FStatusBar->ShowProgress(aMaximum);
}

void TReviewWindow::SetCheckProgress(std::int32_t aPosition) {
  FStatusBar->SetProgress(aPosition);
}

void TReviewWindow::HideCheckProgress() {
  FStatusBar->HideProgress();
}

void TReviewWindow::ShowCheckStatistics(std::u16string_view aText) {
  FStatusBar->SetText(Wide(aText));
}

void TReviewWindow::RelayoutWordList() {
  FWordList->RelayoutWordList();
}

// The arrow fonts are made here because ChangeFontSize does not touch them. The form's font is
// then made again at the size the user has, for the new DPI, and the panels are laid out with it.
void TReviewWindow::DpiChanged(int, int) {
  for (TGlyphButton* button : {FDiscardButton, FAcceptButton})
    button->SetFont(ArrowFont(kArrowGlyphPixels, Dpi()));
  for (TGlyphButton* button : {FDiscardMenuButton, FAcceptMenuButton})
    button->SetFont(ArrowFont(kMenuGlyphPixels, Dpi()));
  ChangeFontSize(FFontSize);
}

bool TReviewWindow::CloseQuery(int aResult) {
  // One stray Esc must not throw away a review's work: ask once there is work to lose.
  if (aResult == mrOk || !FChanges.Changed(FModel))
    return true;
  const std::wstring text = Wide(kDiscardChangesQuestion);
  const std::wstring title = Wide(kSpellerMessageTitle);
  int answer = 0;
  {
    platform::ScopedModuleActivationContext activation;
    // No is the default button: a second stray key keeps the review.
    answer = MessageBoxW(Handle(), text.c_str(), title.c_str(),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  }
  // Anything but Yes keeps the window open, including the 0 that MessageBoxW returns when it
  // cannot show the box.
  return answer == IDYES;
}

// True means that the key is used up and the form must not act on it. A key other than Esc is
// treated as Enter, so the caller should pass in just these two.
bool TReviewWindow::DialogKey(HWND aFocus, UINT aKey) {
  // Inside the open exclusions strip, Enter and Esc are the strip's: they never end the
  // review (OK would drop the edit just made, Cancel every decision).
  if (!FOptionsFrame->Contains(aFocus))
    return false;
  const bool onPushButton = (SendMessageW(aFocus, WM_GETDLGCODE, 0, 0) &
                             (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
  const bool escape = aKey == VK_ESCAPE;
  using TKey = TSpellerConfirmOptionsFrame::TFrameKey;
  if (!FOptionsFrame->Model().KeyPressed(escape ? TKey::Escape : TKey::Enter, onPushButton))
    return false;
  // Apply's re-check gives the keyboard to the word list; Esc goes back to the list the
  // user was in.
  if (escape)
    FocusLastActiveList(rlWordList);
  return true;
}

void TReviewWindow::SystemColorsChanged() {
  FWordList->SystemColorsChanged();
}

LRESULT TReviewWindow::WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  switch (aMessage) {
    case WM_COMMAND:
      // Commands can arrive before the view is made and after it is destroyed, hence the test.
      if (FInstanceView && FInstanceView->HandleCommand(aWParam, aLParam))
        return 0;
      // Menu commands carry a null window, which would equal the list box handle while that is
      // still null; the second test keeps them apart.
      if (reinterpret_cast<HWND>(aLParam) == FExcludedListBox && FExcludedListBox != nullptr) {
        switch (HIWORD(aWParam)) {
          case LBN_SELCHANGE:
            ReadExcludedSelection();
            return 0;
          case LBN_DBLCLK:
            ExcludedListBoxDblClick();
            return 0;
          // The list box's other notices end here; they are no commands for the form.
          default:
            return 0;
        }
      }
      break;
    case WM_SHOWWINDOW:
      // Hidden as its modal loop ends: the layout the user leaves is kept for next time.
      if (aWParam == FALSE && FShownOnce)
        StoreLayout();
      break;
    case WM_INITMENUPOPUP:
      // The addendum items are made afresh each time a list's popup opens.
      if (FWordListPopup != nullptr && reinterpret_cast<HMENU>(aWParam) == FWordListPopup->Handle())
        UpdateAddendumItems(*FWordListPopup, rlWordList);
      else if (FExcludedPopup != nullptr &&
               reinterpret_cast<HMENU>(aWParam) == FExcludedPopup->Handle())
        UpdateAddendumItems(*FExcludedPopup, rlExcludedList);
      break;
    // Some notices are answered through the return value, so the word list's answer is handed back
    // as it is. What the list does not handle goes on to the base class.
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(aLParam);
      LRESULT result = 0;
      if (FWordList && header->hwndFrom == FWordList->Handle() &&
          FWordList->HandleNotify(*header, result)) {
        return result;
      }
      // The list's header notifies through the list.
      if (FWordList && GetParent(header->hwndFrom) == FWordList->Handle() &&
          FWordList->HandleNotify(*header, result)) {
        return result;
      }
      break;
    }
    default:
      break;
  }
  return TForm::WindowProc(aMessage, aWParam, aLParam);
}

HWND TReviewWindow::WordListHandle() const {
  return FWordList->Handle();
}
HWND TReviewWindow::DiscardButton() const {
  return FDiscardButton->Handle();
}
HWND TReviewWindow::DiscardMenuButton() const {
  return FDiscardMenuButton->Handle();
}
HWND TReviewWindow::AcceptButton() const {
  return FAcceptButton->Handle();
}
HWND TReviewWindow::AcceptMenuButton() const {
  return FAcceptMenuButton->Handle();
}
HWND TReviewWindow::SegmentPanelHandle() const {
  return FSegmentPanel->Handle();
}
HWND TReviewWindow::SplitterHandle() const {
  return FSplitter->Handle();
}
HWND TReviewWindow::StatusBarHandle() const {
  return FStatusBar->Handle();
}
HWND TReviewWindow::ProgressBarHandle() const {
  return FStatusBar->ProgressBar();
}

// The view.

void TReviewWindow::ShowExclusionOptions(TQVSpellerOptions aOptions) {
  OptionsFrame().Model().SetOptions(aOptions);
}

TReviewView::~TReviewView() {
  DestroyReviewWindow();
}

// As in the two methods after it, the value is stored before it goes to the window:
// CreateReviewWindow builds each window from FState, so what was reported earlier is not lost.
void TReviewView::ShowCheckStatistics(std::u16string_view aText) {
  FState.StatusText = aText;
  ToWindow<&TReviewWindow::ShowCheckStatistics>(aText);
}

void TReviewView::WorkingModeChanged(TWorkingMode aMode) {
  // Once set, the mode stays recorded, and windows made later start with the captions of a changed
  // mode.
  FState.ModeChangedTo = aMode;
  ToWindow<&TReviewWindow::WorkingModeChanged>(aMode);
}

void TReviewView::ShowExclusionOptions(TQVSpellerOptions aOptions) {
  FState.ExclusionOptions = aOptions;
  ToWindow<&TReviewWindow::ShowExclusionOptions>(aOptions);
}

TReviewWindow& TReviewView::CreateReviewWindow(TSpellerConfirmDialog& aDialog) {
  // The old window goes before the new one is built; the assignment alone would have both alive
  // for a while. The reference returned holds until the next window is created or this one is
  // destroyed.
  DestroyReviewWindow();
  FWindow = std::make_unique<TReviewWindow>(FOwner, aDialog, FState);
  return *FWindow;
}

void TReviewView::DestroyReviewWindow() {
  FWindow.reset();
}

std::int32_t TReviewView::ShowModal(TSpellerConfirmDialog& aDialog) {
  // Destroys the window when ShowModal is left, by an exception too. The result has been copied by
  // then, so it does not depend on the window.
  struct TWindowScope {
    TReviewView& view;
    ~TWindowScope() { view.DestroyReviewWindow(); }
  } scope{*this};
  return CreateReviewWindow(aDialog).ShowModal();
}

}  // namespace qv::forms
