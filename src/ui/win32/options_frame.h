// The exclusion options strip of the review window on the forms layer: a top row with the
// toggle and the summary in a bevel, and a lower panel with the "Exclude" group of six
// check boxes, Apply and Defaults. It is a panel of the window that holds it; expanded, it
// lies over the controls below it. The rules are TSpellerConfirmOptionsFrame's; this
// class shows them and hands the clicks over.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "ui/options_frame_model.h"
#include "ui/win32/forms/action.h"
#include "ui/win32/forms/controls.h"

namespace qv::forms {

class TOptionsFrame final : public TPanel, private IOptionsFrameView {
 public:
  // aBounds in the parent's client pixels; laid out by the first SetFontSize.
  TOptionsFrame(HWND aParent, const RECT& aBounds);
  ~TOptionsFrame() override;

  TSpellerConfirmOptionsFrame& Model() { return FModel; }
  const TSpellerConfirmOptionsFrame& Model() const { return FModel; }
  // FrameActionList: ActionSettings, ActionApply, ActionUndo, ActionSetDefaults.
  TActionList& Actions() { return FActions; }

  // The owner's font changed: the controls take aFont (the owner keeps it alive) and the
  // frame is laid out again from the label's height in it.
  void SetFontSize(HFONT aFont);
  // The owner's anchors put the frame at aLeft, aTop with this width when collapsed.
  void Place(int aLeft, int aTop, int aCollapsedWidth);
  int CollapsedHeight() const { return FModel.Layout().CollapsedHeight(); }
  // The window is the frame or one of its controls.
  bool Contains(HWND aWindow) const;
  // The owner's idle update: the frame's own rules.
  void Update() { FActions.Update(); }

  // Controls, for drivers of the window.
  HWND ExpandButton() const { return FExpandButton; }
  HWND SettingsLabel() const { return FSettingsLabel.Handle(); }
  HWND MainPanel() const;
  HWND ExcludeGroupBox() const { return FExcludeGroupBox; }
  HWND CheckBox(TQVSpellerOption aOption) const { return FChecks[aOption]; }
  HWND ApplyButton() const { return FApplyButton; }
  HWND DefaultsButton() const { return FDefaultsButton; }

 protected:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override;

 private:
  // IOptionsFrameView
  void ShowChecks(TQVSpellerOptions aShown) override;
  void ShowExpanded(bool aExpanded) override;
  TFrameSize FrameSize() const override;
  void SetFrameSize(TFrameSize aSize) override;
  void FocusCheckBox(TQVSpellerOption aOption) override;

  void CreateActions();
  void CreateControls();
  TOptionsFrameLayout ComputeLayout() const;
  void ApplyLayout(const TOptionsFrameLayout& aLayout);
  void ArrangeTopRow();
  void FrameActionListUpdate();
  bool HandleCheckBoxClick(HWND aControl);

  TActionList FActions{0x5000};
  TAction* FActionSettings = nullptr;
  TAction* FActionApply = nullptr;
  TAction* FActionUndo = nullptr;
  TAction* FActionSetDefaults = nullptr;
  bool FAsciiArrows = false;
  HFONT FFont = nullptr;
  int FLabelHeight = 0;
  int FCaptionWidth = 0;

  class TEdgePanel;
  std::unique_ptr<TEdgePanel> FTopPanel;
  std::unique_ptr<TEdgePanel> FMainPanel;
  HWND FExpandButton = nullptr;
  TLabel FSettingsLabel;
  HWND FExcludeGroupBox = nullptr;
  std::array<HWND, kSpellerOptionCount> FChecks{};
  HWND FApplyButton = nullptr;
  HWND FDefaultsButton = nullptr;

  TSpellerConfirmOptionsFrame FModel{*this};
};

}  // namespace qv::forms
