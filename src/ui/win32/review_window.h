// The review window: the modal form over the review model, with the unknown-word list,
// the arrow buttons and their menus, the excluded list box, the instance view, the
// status bar, OK, Cancel, Help and About. The model stays the authority for the lists,
// their selection and focus; the window shows them and forwards the user's commands.
//
// TReviewView is the IReviewView the review runs with: the window exists only while the
// dialog is shown (ShowModal), and what the review tells the view before that (the mode,
// the statistics) is kept for it. The review model holds its view from before the check to
// its end, and every control of the window is built over that model, so the view outlives
// the window on both sides and forwards to it rather than being it.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/excluded_list_diff.h"
#include "ui/review_dialog_actions.h"
#include "ui/review_dialog_changes.h"
#include "ui/review_dialog_focus.h"
#include "ui/review_dialog_selection.h"
#include "ui/review_view.h"
#include "ui/win32/forms/controls.h"
#include "ui/win32/forms/form.h"

namespace qv {
class TSpellerConfirmDialog;
}

namespace qv::forms {

class TWordListView;
class TInstanceView;
class TOptionsFrame;

// What the review said before the window existed.
struct TReviewViewState {
  std::optional<TWorkingMode> ModeChangedTo;  // set once the mode changed
  std::u16string StatusText;
  TQVSpellerOptions ExclusionOptions{};
};

class TReviewWindow final : public TForm {
 public:
  static constexpr const wchar_t* kClassName = L"QvReviewWindow";

  // Created hidden, with the model's lists shown; aOwner may be null.
  TReviewWindow(HWND aOwner, TSpellerConfirmDialog& aModel, const TReviewViewState& aState);
  ~TReviewWindow() override;

  // The IReviewView calls while the window exists.
  void BeginUpdate();
  void EndUpdate();
  void ListsChanged();
  void MakeRowVisible(std::int32_t aRow);
  void ShowCheckProgress(std::int32_t aMaximum);
  void SetCheckProgress(std::int32_t aPosition);
  void HideCheckProgress();
  void ShowCheckStatistics(std::u16string_view aText);
  void RelayoutWordList();
  void WorkingModeChanged(TWorkingMode aMode);
  void ShowExclusionOptions(TQVSpellerOptions aOptions);
  void FocusList(TActiveList aList);
  void FocusWordList() { FocusList(TActiveList::WordList); }
  void FocusLastActiveList(TReviewList aWhenNone);

  // Sets the font size and lays the dialog out again.
  void ChangeFontSize(int aSize);
  int FontSize() const { return FFontSize; }

  // The action of a command of the table; null for the commands this build leaves out.
  TAction* Action(TReviewAction aAction) const { return FActions[aAction]; }
  TActiveList ActiveList() const { return FFocus.ActiveList(); }

  // Controls, for drivers of the window.
  HWND WordListHandle() const;
  HWND ExcludedListBox() const { return FExcludedListBox; }
  HWND ExcludedLabel() const { return FExcludedLabel.Handle(); }
  HWND WordListLabel() const { return FWordListLabel.Handle(); }
  HWND DiscardButton() const;
  HWND DiscardMenuButton() const;
  HWND AcceptButton() const;
  HWND AcceptMenuButton() const;
  HWND OkButton() const { return FOkButton; }
  HWND CancelButtonHandle() const { return FCancelButton; }
  HWND AboutButtonHandle() const { return FAboutButton; }
  HWND StatusBarHandle() const;
  HWND SegmentPanelHandle() const;
  HWND SplitterHandle() const;
  HWND ProgressBarHandle() const;
  TWordListView& WordList() const { return *FWordList; }
  TInstanceView& InstanceView() const { return *FInstanceView; }
  TOptionsFrame& OptionsFrame() const { return *FOptionsFrame; }
  TMenu& WordListPopup() const { return *FWordListPopup; }
  TMenu& ExcludedPopup() const { return *FExcludedPopup; }
  TMenu& DiscardPopup() const { return *FDiscardPopup; }
  TMenu& AcceptPopup() const { return *FAcceptPopup; }

 protected:
  void FormActivate() override;
  void FocusChanged(HWND aLost, HWND aGained) override;
  void DpiChanged(int aOldDpi, int aNewDpi) override;
  void SystemColorsChanged() override;
  bool DialogKey(HWND aFocus, UINT aKey) override;
  bool CloseQuery(int aResult) override;
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override;

 private:
  void CreateActions();
  void CreateControls();
  void CreateMenus();
  // The panels' layout tables with the extents that follow the font, then applying them.
  void SetLayoutRules();
  void LayoutWordListPanel();
  void RepaintWordListPanel();
  void LayoutRightPanel();
  // The widths that follow the font: the right-hand list's and the buttons' on the right.
  int ExcludedListWidth(int aPanelWidth) const;
  int RightButtonWidth() const;
  void UpdateExcludedLabel();
  void ApplyModeCaptions(bool aModeChanged, TWorkingMode aMode);
  void MainActionListUpdate();
  void RefreshLists();
  void RefreshExcludedList();
  void ReadExcludedSelection();
  void ExcludedListBoxDblClick();
  POINT ExcludedCaretPoint() const;
  void OpenBelow(TMenu& aMenu, HWND aArrowButton);
  void SwapWorkingMode();
  void ShowAbout();
  void AssignListShortcuts(std::span<const TListShortcut> aShortcuts);
  void RemoveListShortcuts(std::span<const TListShortcut> aShortcuts);
  TActiveList ListOfWindow(HWND aWindow) const;
  // The layout the user left, kept in the settings store (review_window_layout.cpp): given
  // back at the first showing where it still fits, stored when the window closes.
  struct TLayoutLimits {
    SIZE MinimumSize96;     // the window's
    int SplitterMinimum96;  // each side of the splitter keeps this, the bar included
    int ExcludedMinimum96;  // the excluded list's design width
  };
  void RestoreLayout(const TLayoutLimits& aLimits);
  void StoreLayout() const;
  // The addendum commands (addendum_review_dialog.cpp).
  void ManageAddendums();
  void SetAddendumsFolder();
  void UpdateAddendumItems(TMenu& aPopup, TReviewList aList);
  void AddToAddendum(TReviewList aList, std::int32_t aTag);

  TSpellerConfirmDialog& FModel;
  std::array<TAction*, acActionCount> FActions{};
  TReviewFocusTracker FFocus;
  TReviewActivation FActivation;
  TReviewChanges FChanges;
  int FFontSize = 0;
  UniqueFont FFont;
  // The excluded list's width at 96 DPI: the design's, or the one the user left.
  int FExcludedWidth96;
  // The excluded list's label as it was fitted to the list's width.
  std::wstring FExcludedCaption;
  bool FShownOnce = false;

  std::unique_ptr<TPanel> FMainPanel;
  std::unique_ptr<TPanel> FWordListPanel;
  std::unique_ptr<TPanel> FSegmentPanel;
  std::unique_ptr<TPanel> FRightPanel;
  std::unique_ptr<TOptionsFrame> FOptionsFrame;
  std::unique_ptr<TSplitter> FSplitter;
  std::unique_ptr<TStatusBar> FStatusBar;
  std::unique_ptr<TWordListView> FWordList;
  std::unique_ptr<TInstanceView> FInstanceView;
  TLabel FWordListLabel;
  TLabel FExcludedLabel;
  HWND FExcludedListBox = nullptr;
  TGlyphButton* FDiscardButton = nullptr;
  TGlyphButton* FDiscardMenuButton = nullptr;
  TGlyphButton* FAcceptButton = nullptr;
  TGlyphButton* FAcceptMenuButton = nullptr;
  HWND FOkButton = nullptr;
  HWND FCancelButton = nullptr;
  HWND FHelpButton = nullptr;
  HWND FAboutButton = nullptr;

  TMenu* FMainPopup = nullptr;
  TMenu* FWordListPopup = nullptr;
  TMenu* FExcludedPopup = nullptr;
  TMenu* FDiscardPopup = nullptr;
  TMenu* FAcceptPopup = nullptr;
  // The actions of the "Add to addendum: " items, by list and tag, made when first needed.
  std::map<std::pair<TReviewList, std::int32_t>, TAction*> FAddendumItemActions;

  // Batch updates: the lists are shown once, when the outermost one ends.
  int FUpdateDepth = 0;
  bool FRefreshPending = false;
  std::optional<std::int32_t> FRowToShow;
  // What the excluded list box holds, entry by entry, so that a move changes only the
  // entries it touched.
  std::vector<TShownExcludedEntry> FShownEntries;
};

class TReviewView final : public IReviewView {
 public:
  explicit TReviewView(HWND aOwner) : FOwner(aOwner) {}
  ~TReviewView() override;

  void BeginUpdate() override { ToWindow<&TReviewWindow::BeginUpdate>(); }
  void EndUpdate() override { ToWindow<&TReviewWindow::EndUpdate>(); }
  void ListsChanged() override { ToWindow<&TReviewWindow::ListsChanged>(); }
  void MakeRowVisible(std::int32_t aRow) override {
    ToWindow<&TReviewWindow::MakeRowVisible>(aRow);
  }
  void ShowCheckProgress(std::int32_t aMaximum) override {
    ToWindow<&TReviewWindow::ShowCheckProgress>(aMaximum);
  }
  void SetCheckProgress(std::int32_t aPosition) override {
    ToWindow<&TReviewWindow::SetCheckProgress>(aPosition);
  }
  void HideCheckProgress() override { ToWindow<&TReviewWindow::HideCheckProgress>(); }
  void ShowCheckStatistics(std::u16string_view aText) override;
  void RelayoutWordList() override { ToWindow<&TReviewWindow::RelayoutWordList>(); }
  void WorkingModeChanged(TWorkingMode aMode) override;
  void ShowExclusionOptions(TQVSpellerOptions aOptions) override;
  void FocusWordList() override { ToWindow<&TReviewWindow::FocusWordList>(); }
  void FocusLastActiveList(TReviewList aWhenNone) override {
    ToWindow<&TReviewWindow::FocusLastActiveList>(aWhenNone);
  }
  std::int32_t ShowModal(TSpellerConfirmDialog& aDialog) override;

  // Makes the window for aDialog without showing it (a test then runs its modal loop);
  // ShowModal does this itself. DestroyWindow ends it.
  TReviewWindow& CreateReviewWindow(TSpellerConfirmDialog& aDialog);
  TReviewWindow* Window() const { return FWindow.get(); }
  void DestroyReviewWindow();

 private:
  // The one way to the window: a call before the window exists (or after it has gone) is
  // dropped here, and what the window must start from is kept in FState instead.
  template <auto Method, typename... Args>
  void ToWindow(Args... aArgs) {
    if (FWindow)
      (FWindow.get()->*Method)(aArgs...);
  }

  HWND FOwner;
  TReviewViewState FState;
  std::unique_ptr<TReviewWindow> FWindow;
};

}  // namespace qv::forms
