// The instance view at the bottom of the review window (its SegmentPanel): "&Instance",
// the instance number with its up-down, "of n", and two read-only rich-text views with
// the source and the target of the instance, the word's whole-word occurrences in the
// target bold and red. The controls are children of a panel that the dialog owns; the
// dialog forwards the panel's WM_COMMAND and WM_SIZE here and calls Refresh from its
// idle-time update.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/instance_view_model.h"
#include "ui/win32/forms/controls.h"

namespace qv {
class TSpellerConfirmDialog;
}

namespace qv::forms {

class TInstanceView {
 public:
  // Creates the controls inside aPanel (at the top left, at 96 DPI sizes scaled to aDpi)
  // in aFont, which the dialog owns and keeps alive while the view uses it. The view
  // starts empty: "of 0", both texts empty, number 0.
  TInstanceView(HWND aPanel, HFONT aFont, int aDpi);
  ~TInstanceView();
  TInstanceView(const TInstanceView&) = delete;
  TInstanceView& operator=(const TInstanceView&) = delete;

  // The dialog's font changed (font size commands, activation, a DPI change): every
  // control takes it, the instance row is laid out again, the texts are reloaded in it
  // and SegmentPanelResize runs.
  void SetFont(HFONT aFont, int aDpi);

  // The panel's resize handler: the instance row stays at the top and the two text views
  // share the rest of the panel's height.
  void SegmentPanelResize();

  // The idle-time refresh: finds the current instance of the active list, fixes the
  // up-down's range and position and shows the instance when the word, the number or the
  // text changed. True when the instance number changed: the word list then repaints its
  // focused row if it has the keyboard focus.
  bool Refresh(const TSpellerConfirmDialog& aDialog, TActiveList aActiveList);
  // The next Refresh reloads the texts even if nothing changed (after the system colours
  // changed, for instance).
  void Invalidate();

  // "Previous Instance" (Ctrl+Down) and "Next Instance" (Ctrl+Up): one step within the
  // range; the view follows at the next Refresh.
  void ActionInstancePreviousExecute();
  void ActionInstanceNextExecute();

  // The instance number, which the word list's focused row shows.
  std::int32_t InstanceNumber() const;

  // The panel's WM_COMMAND; true when it came from one of these controls.
  bool HandleCommand(WPARAM aWParam, LPARAM aLParam);

  // The controls, in tab order after the label.
  HWND InstanceLabel() const { return FLabel; }
  HWND CurrentSegmentEdit() const { return FEdit; }
  HWND CurrentSegmentUpDown() const { return FUpDown; }
  HWND SegmentCountLabel() const { return FCountLabel.Handle(); }
  HWND SourceSegmentEdit() const { return FSource; }
  HWND TargetSegmentEdit() const { return FTarget; }

 private:
  TInstanceSelector ReadSelector() const;
  void WriteSelector(const TInstanceSelector& aOld, const TInstanceSelector& aNew);
  void Step(void (*aStep)(TInstanceSelector&));
  void Show(const TInstanceContent& aContent);
  void LayoutInstanceRow();
  // The count label's bounds for its text, at the left edge of the row's end.
  RECT CountLabelBounds(const std::wstring& aText) const;
  void ApplyFont();

  HWND FPanel = nullptr;
  HFONT FFont = nullptr;
  int FDpi = 96;
  HWND FLabel = nullptr;
  HWND FEdit = nullptr;
  HWND FUpDown = nullptr;
  TLabel FCountLabel;
  HWND FSource = nullptr;
  HWND FTarget = nullptr;
  TInstanceRefresh FRefresh;
  TInstanceContent FShown;
  std::int32_t FNumber = 0;  // the number shown
  int FLaidOutDigits = 0;    // digits of the instance count the edit's width was fitted to
  int FCountLeft = 0;        // where the instance row places the count label
  int FCountTop = 0;
};

}  // namespace qv::forms
