// The review's unknown-word list: an owner-data report list view (three columns "Word",
// "Instances", "Sample") created as a child of a window the dialog gives it. Rows come on
// demand from the review model, which stays the authority for the list, its selection,
// its focus mark and its sort order: every selection change the control makes goes into
// the model, and Refresh pushes the model's state back into the control. The control
// draws the tinted sort column, the focused row's instance number and the sample with
// the underlined word, finds rows by typed text, sorts on column clicks and shows the
// suggestions tip in a tracking tooltip of its own.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/speller_confirm_dialog.h"

namespace qv::forms {

class TWordListView {
 public:
  struct TEvents {
    // A row was double-clicked (the dialog runs ActionDiscardSelection); a double click
    // that hits no row is no event.
    std::function<void()> OnDoubleClick;
    // Enter was pressed while the list had the keyboard focus.
    std::function<void()> OnEnter;
    // The list gained (true) or lost (false) the keyboard focus (focus tracking).
    std::function<void(bool aFocused)> OnFocusChanged;
    // The list's popup menu is wanted at this screen point: a right-click at the pointer,
    // Shift+F10 or the context-menu key at the row with the focus mark.
    std::function<void(POINT aScreenPoint)> OnContextMenu;
  };

  // Creates the list as a visible child of aParent (client pixels) with the control id;
  // the model must outlive the view. Rows, selection and focus are read at once.
  TWordListView(HWND aParent, int aControlId, const RECT& aBounds, TSpellerConfirmDialog& aModel);
  ~TWordListView();
  TWordListView(const TWordListView&) = delete;
  TWordListView& operator=(const TWordListView&) = delete;

  HWND Handle() const;

  void SetEvents(TEvents aEvents);
  // The current instance number (the instance view's up-down position), read when the
  // row with the focus mark is drawn. Without a source it counts as 0.
  void SetInstanceNumberSource(std::function<std::int32_t()> aSource);
  // The dialog's font (not owned; it must live while the list uses it). Samples are
  // measured in it.
  void SetFont(HFONT aFont);
  void SetBounds(const RECT& aBounds);

  // The dialog forwards every WM_NOTIFY whose sender is this list. True when the
  // notification was handled; aResult is then the window procedure's answer.
  bool HandleNotify(const NMHDR& aHeader, LRESULT& aResult);

  // The model's lists, selection or focus changed (IReviewView::ListsChanged): sets the
  // row count without scrolling, copies selection and focus mark into the control and
  // repaints.
  void Refresh();
  // Repainting stops until the matching EndUpdate; calls nest.
  void BeginUpdate();
  void EndUpdate();
  void MakeRowVisible(std::int32_t aRow);
  // Repaints the rows, e.g. when the instance number changed.
  void Repaint();

  // Re-fits the "Sample" column to the client width left by the other two now
  // (RelayoutWordList: after every check).
  void RelayoutWordList();
  // Widths for "Word" and "Instances" as a user chose them (a restored layout): they stay
  // through font changes, as a width dragged at a divider does. Until then both follow the
  // font: the designed widths grown with it, "Instances" holding its caption and the
  // focused row's count at the list's largest count.
  void SetColumnWidths(std::int32_t aWord, std::int32_t aInstances);
  // For the dialog's idle-time update: re-fits when a header divider was dragged or
  // double-clicked, or the client width changed since the last call.
  void CheckColumnFit();

  // Re-reads the system colours and the high-contrast setting (WM_SYSCOLORCHANGE).
  void SystemColorsChanged();

  bool HasFocus() const;
  void Focus();
  // Screen point for a keyboard-opened popup: at the row with the focus mark when it is
  // visible, else the list's top-left corner.
  POINT ContextMenuPoint() const;
  // The same point in the list's client pixels (for TForm::SetContextMenu).
  POINT ContextMenuClientPoint() const;

  // The window's DPI changed: the column widths follow, and the re-fit uses the new
  // minimum widths. The dialog gives the rebuilt font with SetFont.
  void SetDpi(int aDpi);

  // The suggestions tip's tooltip window and the text it shows now (empty when hidden).
  HWND TipWindow() const;
  std::u16string TipText() const;

 private:
  class TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace qv::forms
