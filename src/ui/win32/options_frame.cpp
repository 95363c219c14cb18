/*
 * Builds a collapsible panel of speller options: a top row with a toggle button and a one-line
 * summary, and below it a panel with the check boxes and two buttons. Clicks arrive in WindowProc
 * and go to the model, either straight from a check box or through an action, while ShowChecks,
 * ShowExpanded and FrameActionListUpdate carry the model's state back to the controls. The sizes
 * used at creation are provisional. SetFontSize measures the font, and the computed layout then
 * positions everything; until it has run, the top row is not arranged.
 */
#include "ui/win32/options_frame.h"

#include <algorithm>
#include <string>

#include "platform/win32/wide_text.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/forms/font.h"

namespace qv::forms {

namespace {

using platform::Wide;

// Turns left, top, width and height into edges, optionally shifted. With Left 8, Width 270 and aDx
// 8 the result spans 16 to 286.
RECT ToRect(const TFrameRect& aRect, int aDx = 0, int aDy = 0) {
  return {aRect.Left + aDx, aRect.Top + aDy, aRect.Left + aDx + aRect.Width,
          aRect.Top + aDy + aRect.Height};
}

// In GetVersion's result a clear top bit means an NT system; the low byte of the low word is the
// major version and its high byte the minor, so a low word of 0x0006 reads as 6.0.
bool AsciiToggleArrows() {
  const DWORD version = GetVersion();
  return UsesAsciiToggleArrows((version & 0x80000000u) == 0, LOBYTE(LOWORD(version)),
                               HIBYTE(LOWORD(version)));
}

}  // namespace

// A panel that draws one edge: the summary's bevel in the top row, the lowered inner
// border of the lower panel.
class TOptionsFrame::TEdgePanel final : public TPanel {
 public:
  TEdgePanel(HWND aParent, const RECT& aBounds, UINT aEdge)
      : TPanel(aParent, aBounds), FEdge(aEdge) {}
  ~TEdgePanel() override = default;

  // Empty for the whole client area.
  void SetEdgeRect(const RECT& aRect) {
    FEdgeRect = aRect;
    // The whole panel is erased, not just the new rectangle, so that the edge drawn at the old
    // place goes too.
    InvalidateRect(Handle(), nullptr, TRUE);
  }

 protected:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override {
    if (aMessage != WM_PAINT)
      return TPanel::WindowProc(aMessage, aWParam, aLParam);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(Handle(), &paint);
    RECT edge = FEdgeRect;
    // FEdgeRect starts out empty, so a panel that is never given a rectangle, as the lower one
    // here, is framed along its full client area.
    if (IsRectEmpty(&edge))
      GetClientRect(Handle(), &edge);
    DrawEdge(dc, &edge, FEdge, BF_RECT);
    EndPaint(Handle(), &paint);
    return 0;
  }

 private:
  UINT FEdge;
  RECT FEdgeRect{};
};

// The actions must exist first: CreateControls takes the buttons' captions and command ids from
// them.
TOptionsFrame::TOptionsFrame(HWND aParent, const RECT& aBounds)
    : TPanel(aParent, aBounds), FAsciiArrows(AsciiToggleArrows()) {
  CreateActions();
  CreateControls();
}

TOptionsFrame::~TOptionsFrame() {
  // The window and its controls go while the model they report to still exists.
  DestroyHandle();
}

void TOptionsFrame::CreateActions() {
  // Returns the address of the action inside FActions. The pointers are kept while further actions
  // are added, so the list must not relocate its elements.
  const auto add = [this](const wchar_t* aName, std::u16string_view aCaption) {
    return &FActions.Add({aName, L"Options", Wide(aCaption), {}});
  };
  FActionSettings = add(L"ActionSettings", ToggleCaption(false, FAsciiArrows));
  FActionApply = add(L"ActionApply", u"&Apply");
  FActionUndo = add(L"ActionUndo", u"&Undo");
  FActionSetDefaults = add(L"ActionSetDefaults", u"&Defaults");
  FActionSettings->SetOnExecute([this] { FModel.ActionSettingsExecute(); });
  FActionApply->SetOnExecute([this] { FModel.ActionApplyExecute(); });
  FActionUndo->SetOnExecute([this] { FModel.ActionUndoExecute(); });
  FActionSetDefaults->SetOnExecute([this] { FModel.ActionSetDefaultsExecute(); });
  FActions.SetOnUpdate([this] { FrameActionListUpdate(); });
}

void TOptionsFrame::CreateControls() {
  const TDpiScale scale(WindowDpi(Handle()));
  RECT client{};
  GetClientRect(Handle(), &client);
  FTopPanel =
      std::make_unique<TEdgePanel>(Handle(), RECT{0, 0, client.right, scale(23)}, BDR_SUNKENOUTER);
  Layout().Align(FTopPanel->Handle(), TAlign::Top);
  FMainPanel = std::make_unique<TEdgePanel>(
      Handle(), RECT{0, scale(23), scale(305), scale(23 + 175)}, BDR_SUNKENINNER);
  Layout().Align(FMainPanel->Handle(), TAlign::Client);

  // The toggle is reached by its accelerator, not by Tab.
  FExpandButton =
      CreateButton(FTopPanel->Handle(), FActionSettings->Caption(), scale.Rect(0, 0, 74, 21),
                   static_cast<int>(FActionSettings->CommandId()), nullptr, false);
  FActionSettings->BindButton(FExpandButton);
  FSettingsLabel =
      TLabel(CreateLabel(FTopPanel->Handle(), L"", scale.Rect(80, 3, 225, 15), nullptr, false));
  // One line that ends in an ellipsis: a wrapped summary would show half of its second line.
  const HWND label = FSettingsLabel.Handle();
  // The static control's type is a number in the SS_TYPEMASK bits, not a set of flags. The old
  // type has to be cleared before the new one is put in, or the two would combine into a third.
  const LONG_PTR labelStyle = GetWindowLongPtrW(label, GWL_STYLE);
  SetWindowLongPtrW(
      label, GWL_STYLE,
      (labelStyle & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS);

  const HWND main = FMainPanel->Handle();
  // The group box does not paint its inside, so the panel paints under it: otherwise a box
  // moved by a new layout would leave its old picture there.
  SetWindowLongPtrW(main, GWL_STYLE, GetWindowLongPtrW(main, GWL_STYLE) & ~WS_CLIPCHILDREN);
  // An automatic check box flips its own state before it notifies, so HandleCheckBoxClick can read
  // the new state from it.
  const DWORD checkStyle = BS_AUTOCHECKBOX | WS_TABSTOP;
  for (int n = 0; n < kSpellerOptionCount; ++n) {
    const auto option = static_cast<TQVSpellerOption>(n);
    // One option is indented 16 units further than the others: its box starts at 8 + 24 = 32
    // instead of 16. Rows are 16 apart, so box 0 is at 24 and box 2 at 56.
    const int left = option == CQvsoExcludeUppercaseWordsInSource ? 24 : 8;
    FChecks[option] =
        FMainPanel->AddControl(L"BUTTON", Wide(OptionCheckBoxCaption(option)), checkStyle, 0,
                               scale.Rect(8 + left, 24 + 16 * n, 270, 17), -1, nullptr);
  }
  // After the boxes, so that it lies below them.
  FExcludeGroupBox = FMainPanel->AddControl(L"BUTTON", L"Exclude", BS_GROUPBOX, 0,
                                            scale.Rect(8, 8, 289, 121), -1, nullptr);
  FApplyButton = CreateButton(main, FActionApply->Caption(), scale.Rect(8, 136, 74, 25),
                              static_cast<int>(FActionApply->CommandId()), nullptr);
  FDefaultsButton = CreateButton(main, FActionSetDefaults->Caption(), scale.Rect(88, 136, 74, 25),
                                 static_cast<int>(FActionSetDefaults->CommandId()), nullptr);
  FActionApply->BindButton(FApplyButton);
  FActionSetDefaults->BindButton(FDefaultsButton);

  ShowChecks(FModel.ShownOptions());
  ShowExpanded(false);
  FrameActionListUpdate();
}

HWND TOptionsFrame::MainPanel() const {
  return FMainPanel->Handle();
}

// IsChild covers descendants at any depth, which the check boxes need because they sit inside the
// lower panel. Null gives false.
bool TOptionsFrame::Contains(HWND aWindow) const {
  return aWindow != nullptr && (aWindow == Handle() || IsChild(Handle(), aWindow));
}

// Depends on the label height and caption width that SetFontSize stored and on the top panel's
// present width, so the result is valid only for the current font and size.
TOptionsFrameLayout TOptionsFrame::ComputeLayout() const {
  RECT top{};
  GetClientRect(FTopPanel->Handle(), &top);
  return ComputeOptionsFrameLayout(FLabelHeight, FCaptionWidth, top.right, WindowDpi(Handle()));
}

// The order matters: controls take the font without repainting, the measurements follow, and the
// layout is computed from them, applied and then handed to the model. One repaint at the end
// covers the frame.
void TOptionsFrame::SetFontSize(HFONT aFont) {
  FFont = aFont;
  for (HWND control :
       {FExpandButton, FSettingsLabel.Handle(), FExcludeGroupBox, FApplyButton, FDefaultsButton}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
  }
  for (HWND box : FChecks)
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
  // The label sizes itself to its font; the toggle's caption is measured in that font.
  FLabelHeight = MeasureText(aFont, L"Ay").cy;
  // The accelerator's ampersand is not drawn as a character, so it is removed before measuring.
  FCaptionWidth =
      MeasureText(aFont,
                  Wide(CaptionWithoutAccelerator(ToggleCaption(FModel.Expanded(), FAsciiArrows))))
          .cx;
  const TOptionsFrameLayout layout = ComputeLayout();
  ApplyLayout(layout);
  FModel.SetFontSize(layout);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TOptionsFrame::ApplyLayout(const TOptionsFrameLayout& aLayout) {
  Layout().SetAlignedSize(FTopPanel->Handle(), aLayout.TopPanelHeight);
  SetChildBounds(FExpandButton, ToRect(aLayout.ExpandButton));
  const TFrameRect& group = aLayout.ExcludeGroupBox;
  SetChildBounds(FExcludeGroupBox, ToRect(group));
  // The layout gives the boxes relative to the group box, but they are its siblings in the lower
  // panel, so the group's origin is added.
  for (int n = 0; n < kSpellerOptionCount; ++n) {
    SetChildBounds(FChecks[static_cast<std::size_t>(n)],
                   ToRect(aLayout.CheckBoxes[static_cast<std::size_t>(n)], group.Left, group.Top));
  }
  SetChildBounds(FApplyButton, ToRect(aLayout.ApplyButton));
  SetChildBounds(FDefaultsButton, ToRect(aLayout.DefaultsButton));
  ArrangeTopRow();
  RedrawWindow(FMainPanel->Handle(), nullptr, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TOptionsFrame::ArrangeTopRow() {
  // Zero means that no font has been measured yet; a WM_SIZE can arrive that early.
  if (FLabelHeight == 0)
    return;
  const TOptionsFrameLayout layout = ComputeLayout();
  const RECT bevel = ToRect(layout.SettingsBevel);
  FTopPanel->SetEdgeRect(bevel);
  // The label's text stays inside the bevel's edge.
  RECT label = ToRect(layout.SettingsLabel);
  // A rectangle's bottom is exclusive, so a bevel ending at 21 draws its lower line in row 20 and
  // the label must end at 20 to leave it visible.
  label.bottom = std::min(label.bottom, bevel.bottom - 1);
  FSettingsLabel.SetBounds(label);
}

// Only moves the window; the size is left to the model, which receives the collapsed width and
// height.
void TOptionsFrame::Place(int aLeft, int aTop, int aCollapsedWidth) {
  SetWindowPos(Handle(), nullptr, aLeft, aTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  FModel.SetCollapsedSize({aCollapsedWidth, CollapsedHeight()});
}

void TOptionsFrame::ShowChecks(TQVSpellerOptions aShown) {
  for (int n = 0; n < kSpellerOptionCount; ++n) {
    const auto option = static_cast<TQVSpellerOption>(n);
    // BM_SETCHECK sends no BN_CLICKED, so showing the model's state is not reported back to it as
    // a click.
    SendMessageW(FChecks[option], BM_SETCHECK,
                 aShown.Contains(option) ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void TOptionsFrame::ShowExpanded(bool aExpanded) {
  const HWND main = FMainPanel->Handle();
  EnableWindow(main, aExpanded ? TRUE : FALSE);
  // Hidden as well, so that Tab and the accelerators skip the boxes of a collapsed frame.
  ShowWindow(main, aExpanded ? SW_SHOWNA : SW_HIDE);
  FActionSettings->SetCaption(Wide(ToggleCaption(aExpanded, FAsciiArrows)));
  if (aExpanded) {
    // Over the controls the expanded frame covers.
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  FrameActionListUpdate();
}

TFrameSize TOptionsFrame::FrameSize() const {
  const RECT bounds = ChildBounds(Handle());
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void TOptionsFrame::SetFrameSize(TFrameSize aSize) {
  // A changed size brings a WM_SIZE, which fits the top row to the new width.
  SetWindowPos(Handle(), nullptr, 0, 0, aSize.Width, aSize.Height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TOptionsFrame::FocusCheckBox(TQVSpellerOption aOption) {
  // Windows refuses the focus to a control that is disabled or has a disabled parent, so the frame
  // must be expanded first.
  SetFocus(FChecks[aOption]);
}

void TOptionsFrame::FrameActionListUpdate() {
  FSettingsLabel.SetText(Wide(FModel.SettingsLabelText()));
  for (int n = 0; n < kSpellerOptionCount; ++n) {
    const auto option = static_cast<TQVSpellerOption>(n);
    const BOOL enabled = FModel.CheckBoxEnabled(option) ? TRUE : FALSE;
    // Both sides are compared with FALSE because a BOOL may be any nonzero value. EnableWindow is
    // called only on a change, since this runs at every action update.
    if ((IsWindowEnabled(FChecks[option]) != FALSE) != (enabled != FALSE))
      EnableWindow(FChecks[option], enabled);
  }
  FActionSetDefaults->SetEnabled(FModel.SetDefaultsEnabled());
}

// The boxes all share the id -1, so the sender is recognised by its handle; its index is the
// option's value. False means the click came from some other control.
bool TOptionsFrame::HandleCheckBoxClick(HWND aControl) {
  for (int n = 0; n < kSpellerOptionCount; ++n) {
    if (FChecks[static_cast<std::size_t>(n)] != aControl)
      continue;
    const bool checked = SendMessageW(aControl, BM_GETCHECK, 0, 0) == BST_CHECKED;
    FModel.CheckBoxClick(static_cast<TQVSpellerOption>(n), checked);
    return true;
  }
  return false;
}

LRESULT TOptionsFrame::WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  switch (aMessage) {
    case WM_COMMAND:
      // The frame's own controls answer here; anything else goes on to the owner.
      if (FMainPanel && HIWORD(aWParam) == BN_CLICKED &&
          HandleCheckBoxClick(reinterpret_cast<HWND>(aLParam))) {
        return 0;
      }
      // A nonzero aLParam marks a control's notification; menu and accelerator commands carry zero
      // and pass on. FActionSetDefaults is the last action created, so once it is set the other
      // actions exist too.
      if (FActionSetDefaults && aLParam != 0 && FActions.HandleCommand(LOWORD(aWParam)))
        return 0;
      break;
    case WM_SIZE: {
      // The base class handles the size first, so that ArrangeTopRow sees the top panel's new
      // width. Messages that arrive before the panel is created skip that step.
      const LRESULT result = TPanel::WindowProc(aMessage, aWParam, aLParam);
      if (FTopPanel)
        ArrangeTopRow();
      return result;
    }
    default:
      break;
  }
  return TPanel::WindowProc(aMessage, aWParam, aLParam);
}

}  // namespace qv::forms
